// The desktop's sound output: plays the game's WAVE resources on the default
// audio device, from a sound thread of its own so that no call into the
// device holds the interface thread. The device is opened at the first sound
// and closed when play stops, so a program that makes no sound, or is idle
// or paused, runs no audio thread and wakes for nothing. Without an audio
// device the game runs silent, and says so once on stderr; it asks again at
// a sound at most every 10 s, and says so when a device comes.
#pragma once

#include <chrono>

namespace platform::sdl {

// Installs the sound sink. The device itself waits for the first sound.
void OpenAudioOutput();
// Removes the sink, closes the device if it is open and ends the sound
// thread; a waiting sound's caller is let go.
void CloseAudioOutput();

// Called by the loop each time it goes to sleep: for a deadline (a round's
// clock, an animation: play goes on) or for input alone (idle, paused, a
// dialog). Once the game has made a sound, the device is kept open while
// play goes on and closed when the loop has rested a while.
void NoteLoopWaiting(bool forDeadline);

// Whether the device is open now.
bool AudioDeviceOpen();
// For tests: how long the loop rests before the device closes (5 s).
void SetRestBeforeClosingAudio(std::chrono::milliseconds rest);
// For tests: how long after a refusal the device is asked again (10 s).
void SetRetryAfterRefusedAudio(std::chrono::milliseconds wait);

}  // namespace platform::sdl
