// Timing of the calls into the sound device that the interface thread makes,
// printed on stderr when TESSALOOM_SOUND_TIMING is set (bench/sound-latency
// reads them): a call that holds the loop delays the answer to a tap.
#pragma once

#include <cstdint>

namespace platform::sdl {

// Prints `sound-driver NAME`, the audio driver SDL chose.
void NoteSoundDriver(const char* name);

// Notes when the first 100 ms of a sound just queued on `device` have left
// SDL's queue for the device (for a sound server: have been written to it),
// by watching the queue from a thread of its own; prints
//   sound-sent START_MS TOOK_MS
// Does nothing unless timing is wanted.
void WatchSoundSent(uint32_t device, uint32_t queuedBytes, uint32_t bytesPer100ms);

// Measures from its making to its end and prints one line then:
//   sound-call WHAT START_MS TOOK_MS
// START_MS on the monotonic clock, so a benchmark can set it beside its own.
class SoundCallTimer {
public:
    explicit SoundCallTimer(const char* what);
    ~SoundCallTimer();
    SoundCallTimer(const SoundCallTimer&) = delete;
    SoundCallTimer& operator=(const SoundCallTimer&) = delete;

private:
    const char* what_;
    long long start_ns_;
};

}  // namespace platform::sdl
