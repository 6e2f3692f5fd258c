// The GameTimer: one tick's work, and whether the one window timer runs and
// how often. The window procedure forwards GameTimer ticks here.
#pragma once

#include <cstdint>

// One tick of GameTimer; obtains a drawing context when it draws.
void GameTimerTick();

// TimerPeriod's answer when the timer should not run.
constexpr int32_t NoTimerPeriod = -1;
// The period GameTimer should have now, in ms, or NoTimerPeriod.
int32_t TimerPeriod();
// Sets or kills GameTimer by TimerPeriod. Called at the end of every tick,
// of every ResumeGame, and by StartClearing when it starts the animation.
void ScheduleTimer();
