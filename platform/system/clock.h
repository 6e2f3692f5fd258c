// The tick counter: unsigned 32-bit milliseconds that wrap every 49.7 days.
// All game time comes through here, never from the system clock directly,
// so the headless backend can step it by hand.
#pragma once

#include <cstdint>

namespace platform {

using TickSource = uint32_t (*)();

// Milliseconds of the current tick source (the monotonic clock by default).
uint32_t TickCount();

// Replaces the tick source; nullptr returns to the monotonic clock.
// Called by a backend once, before the game starts.
void SetTickSource(TickSource source);

// The signed distance from `from` to `to`, correct across the wrap as long as
// the two lie less than 2^31 ms apart.
inline int32_t TickDifference(uint32_t to, uint32_t from) {
    return static_cast<int32_t>(to - from);
}

}  // namespace platform
