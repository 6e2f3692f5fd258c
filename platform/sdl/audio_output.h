// The desktop's sound output: plays the game's WAVE resources on the default
// audio device. The device is opened at the first sound and closed once the
// sound has played out, so a program that makes no sound runs no audio
// thread and wakes for nothing. Without an audio device the game runs silent.
#pragma once

namespace platform::sdl {

// Installs the sound sink. The device itself waits for the first sound.
void OpenAudioOutput();
// Removes the sink and closes the device if it is open.
void CloseAudioOutput();

// Milliseconds until the device has played what it holds, so the loop can
// wake then and close it; 0 when that time has come, -1 when no device is
// open.
int AudioPlayingMs();
// Closes the device once it has played everything; called by the loop each
// time it wakes.
void CloseAudioWhenPlayed();

}  // namespace platform::sdl
