// The desktop's sound output: plays the game's WAVE resources on the default
// audio device, from a sound thread of its own so that no call into the
// device holds the interface thread. The device is opened at the first sound
// and closed a while after the last, so a program that makes no sound runs
// no audio thread and wakes for nothing. Without an audio device the game
// runs silent, and says so once on stderr.
#pragma once

namespace platform::sdl {

// Installs the sound sink. The device itself waits for the first sound.
void OpenAudioOutput();
// Removes the sink, closes the device if it is open and ends the sound
// thread; a waiting sound's caller is let go.
void CloseAudioOutput();

// Whether the device is open now (it closes on its own once sounds stop).
bool AudioDeviceOpen();

}  // namespace platform::sdl
