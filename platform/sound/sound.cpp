// Sound playback through the backend's sink.
#include "platform/sound/sound.h"

#include "platform/system/resources.h"

namespace platform {
namespace {
// Hands a WAVE resource's bytes to the one installed sink, which all calls share; setting a sink
// replaces the previous one, and null stops playback.
SoundSink current_sink = nullptr;
}

void SetSoundSink(SoundSink sink) { current_sink = sink; }

bool PlaySoundResource(int resourceId, bool wait) {
    std::span<const uint8_t> wav = FindResource("WAVE", resourceId);
    if (wav.empty() || current_sink == nullptr) return false;
    current_sink(resourceId, wav, wait);
    return true;
}

}  // namespace platform
