// Window timers: repeating, by (window, identifier), delivered as MsgTimer
// when the message loop finds them due.
//
// A timer has at most one message pending: a late loop gets one MsgTimer,
// not a burst. Called by the program on the user-interface thread.
#pragma once

#include <cstdint>

#include "platform/message/message.h"
#include "platform/window/window.h"

namespace platform {

// Periods are held to this (ticks compare correctly up to 2^31 apart).
constexpr uint32_t MaxTimerPeriod = 0x7FFFFFFFu;

// Starts the timer, or, when it runs, replaces its period and restarts its
// interval from now. The first message falls due `periodMs` from now, each
// later one `periodMs` (at least 1) after the one before was taken. False
// for a dead window.
bool SetWindowTimer(Window* window, uintptr_t id, uint32_t periodMs);
// Stops the timer; a message it had pending is never delivered. False when
// there was no such timer.
bool KillWindowTimer(Window* window, uintptr_t id);
// Whether the timer runs, and with which period.
bool WindowTimerPeriod(const Window* window, uintptr_t id, uint32_t& periodMs);

// For the loop and backends: the tick at which the next timer falls due;
// false when no timer runs.
bool NextTimerDue(uint32_t& tick);

}  // namespace platform

// The window system's own files only (window_internal.h brings these in).
namespace platform::window_detail {

bool TakeDueTimer(Message& out);
void KillTimersFor(const Window* window);
void ResetTimers();

}  // namespace platform::window_detail
