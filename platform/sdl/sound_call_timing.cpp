// The sound calls' timing lines, off unless TESSALOOM_SOUND_TIMING is set.
#include "platform/sdl/sound_call_timing.h"

#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace platform::sdl {
namespace {

// Measures calls into the sound device and prints the results to stderr in milliseconds of the
// monotonic clock. A single environment lookup, made on first use and kept for the process, gates
// the driver line, the scoped timer and the queue watcher alike. SoundCallTimer reads the clock
// when made and prints when destroyed, while WatchSoundSent leaves its polling to a detached
// thread so that its caller returns at once.
bool TimingWanted() {
    static const bool wanted = std::getenv("TESSALOOM_SOUND_TIMING") != nullptr;
    return wanted;
}

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

}  // namespace

void NoteSoundDriver(const char* name) {
    if (TimingWanted()) std::fprintf(stderr, "sound-driver %s\n", name != nullptr ? name : "none");
}

void WatchSoundSent(uint32_t device, uint32_t queuedBytes, uint32_t bytesPer100ms) {
    // With less than 100 ms queued, even an empty queue would leave the sum in the loop below
    // above queuedBytes, so the watch could only time out.
    if (!TimingWanted() || queuedBytes < bytesPer100ms) return;
    const long long start = MonotonicNs();
    // Captures by value, because the thread outlives this call. With 17640 bytes queued and 4410
    // per 100 ms, the loop ends once 13230 or fewer remain.
    std::thread([=] {
        // Polled every millisecond, for a benchmark only; gives up after 5 s.
        while (SDL_GetQueuedAudioSize(device) + bytesPer100ms > queuedBytes) {
            if (MonotonicNs() - start > 5000000000LL) return;
            SDL_Delay(1);
        }
        std::fprintf(stderr, "sound-sent %.3f %.3f\n", static_cast<double>(start) / 1e6,
                     static_cast<double>(MonotonicNs() - start) / 1e6);
    }).detach();
}

SoundCallTimer::SoundCallTimer(const char* what) : what_(what), start_ns_(TimingWanted() ? MonotonicNs() : 0) {}

SoundCallTimer::~SoundCallTimer() {
    if (!TimingWanted()) return;
    const long long took = MonotonicNs() - start_ns_;
    std::fprintf(stderr, "sound-call %s %.3f %.3f\n", what_, static_cast<double>(start_ns_) / 1e6,
                 static_cast<double>(took) / 1e6);
}

}  // namespace platform::sdl
