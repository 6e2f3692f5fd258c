// The desktop's sound output: plays the game's WAVE resources on the default
// audio device. Installed and removed with the desktop backend; without an
// audio device the game runs silent.
#pragma once

namespace platform::sdl {

// Opens the audio device and installs the sound sink; false (and silence)
// when there is no device.
bool OpenAudioOutput();
void CloseAudioOutput();

}  // namespace platform::sdl
