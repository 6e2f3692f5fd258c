// The virtual tick counter and its timer-delivery loop.
#include "virtual_clock.h"

#include <gtest/gtest.h>

#include "platform/system/clock.h"
#include "recording_view.h"
#include "rules/timer_pacing.h"

namespace vclock {
namespace {

uint32_t now_tick = 0;
uint32_t VirtualTicks() { return now_tick; }

// A tick loop that never advances the clock is a fault worth stopping.
constexpr int MaxTicksAtOneInstant = 100;

}  // namespace

void Install(uint32_t start) {
    now_tick = start;
    platform::SetTickSource(VirtualTicks);
}

uint32_t Now() { return now_tick; }
void Set(uint32_t tick) { now_tick = tick; }

int Advance(uint32_t ms) {
    const uint32_t target = now_tick + ms;
    int delivered = 0;
    int sameInstant = 0;
    while (view::TimerPeriod >= 0 && platform::TickDifference(target, view::TimerDue) >= 0) {
        uint32_t due = view::TimerDue;
        if (platform::TickDifference(due, now_tick) < 0) due = now_tick;  // overdue: fires now
        sameInstant = due == now_tick ? sameInstant + 1 : 0;
        if (sameInstant > MaxTicksAtOneInstant) {
            ADD_FAILURE() << "GameTimer keeps firing at tick " << due;
            break;
        }
        now_tick = due;
        // A window timer repeats at its period until it is set again or killed.
        view::TimerDue = due + static_cast<uint32_t>(view::TimerPeriod);
        GameTimerTick();
        ++delivered;
    }
    now_tick = target;
    return delivered;
}

int RunUntilTimerStops(uint32_t limit) {
    const uint32_t end = now_tick + limit;
    int delivered = 0;
    while (view::TimerPeriod >= 0 && platform::TickDifference(end, view::TimerDue) >= 0) {
        uint32_t step = view::TimerDue - now_tick;
        if (platform::TickDifference(view::TimerDue, now_tick) < 0) step = 0;
        delivered += Advance(step);
    }
    return delivered;
}

}  // namespace vclock
