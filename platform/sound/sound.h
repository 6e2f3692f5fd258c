// Sound playback of WAVE resources. The backend installs the sink that plays
// them (the desktop's audio device, the headless backend's log); without one
// a sound is silently skipped, as a sound that cannot be played is.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// wav: a complete RIFF WAVE file. wait: return only when it has finished.
// A new sound stops one that is still playing.
using SoundSink = void (*)(int resourceId, std::span<const uint8_t> wav, bool wait);

void SetSoundSink(SoundSink sink);

// Plays the "WAVE" resource with this identifier; false when there is no such
// resource or no sink.
bool PlaySoundResource(int resourceId, bool wait);

}  // namespace platform
