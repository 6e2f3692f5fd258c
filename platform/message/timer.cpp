// Window timers: a list of (window, identifier, period, due tick), turned into
// MsgTimer one at a time when the loop finds one due.
#include "platform/message/timer.h"

#include <algorithm>
#include <vector>

#include "platform/system/clock.h"
#include "platform/message/message.h"
#include "platform/window/window_internal.h"

namespace platform {
namespace {

struct TimerRecord {
    Window* Target;
    uintptr_t Id;
    uint32_t Period;
    uint32_t Due;
};

std::vector<TimerRecord>& Timers() {
    static std::vector<TimerRecord> timers;
    return timers;
}

TimerRecord* FindTimer(const Window* window, uintptr_t id) {
    for (TimerRecord& t : Timers())
        if (t.Target == window && t.Id == id) return &t;
    return nullptr;
}

}  // namespace

namespace window_detail {

bool TakeDueTimer(Message& out) {
    uint32_t now = TickCount();
    TimerRecord* chosen = nullptr;
    // The most overdue first; among equals, the one set first.
    for (TimerRecord& t : Timers()) {
        if (TickDifference(t.Due, now) > 0) continue;
        if (!chosen || TickDifference(t.Due, now) < TickDifference(chosen->Due, now)) chosen = &t;
    }
    if (!chosen) return false;
    // Rearmed from now, so a late loop gets one message rather than a burst;
    // a period of 0 still waits a tick so the clock can move on.
    chosen->Due = now + std::max<uint32_t>(chosen->Period, 1);
    out = Message{chosen->Target, MsgTimer, chosen->Id, 0, now};
    return true;
}

void KillTimersFor(const Window* window) {
    auto& timers = Timers();
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [window](const TimerRecord& t) { return t.Target == window; }),
                 timers.end());
}

void ResetTimers() { Timers().clear(); }

}  // namespace window_detail

bool SetWindowTimer(Window* window, uintptr_t id, uint32_t periodMs) {
    if (!IsWindow(window)) return false;
    uint32_t period = std::min(periodMs, MaxTimerPeriod);
    uint32_t due = TickCount() + period;
    if (TimerRecord* t = FindTimer(window, id)) {
        t->Period = period;
        t->Due = due;
    } else {
        Timers().push_back(TimerRecord{window, id, period, due});
    }
    return true;
}

bool KillWindowTimer(Window* window, uintptr_t id) {
    auto& timers = Timers();
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (it->Target == window && it->Id == id) {
            timers.erase(it);
            return true;
        }
    }
    return false;
}

bool WindowTimerPeriod(const Window* window, uintptr_t id, uint32_t& periodMs) {
    const TimerRecord* t = FindTimer(window, id);
    if (!t) return false;
    periodMs = t->Period;
    return true;
}

bool NextTimerDue(uint32_t& tick) {
    const auto& timers = Timers();
    if (timers.empty()) return false;
    uint32_t now = TickCount();
    const TimerRecord* next = &timers.front();
    for (const TimerRecord& t : timers)
        if (TickDifference(t.Due, now) < TickDifference(next->Due, now)) next = &t;
    tick = next->Due;
    return true;
}

}  // namespace platform
