// Timing of the calls into the sound device that the interface thread makes,
// printed on stderr when TESSALOOM_SOUND_TIMING is set (bench/sound-latency
// reads them): a call that holds the loop delays the answer to a tap.
#pragma once

namespace platform::sdl {

// Prints `sound-driver NAME`, the audio driver SDL chose.
void NoteSoundDriver(const char* name);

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
