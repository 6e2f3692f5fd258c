// GameTimer: the main window's one window timer.
#include "app/game_timer.h"

#include "app/main_window.h"
#include "platform/message/timer.h"
#include "state/run_state.h"

// Both functions pass the same window and GameTimerId, so they act on one timer; without a main
// window they do nothing.
void SetGameTimer(uint32_t periodMs) {
    if (ThisRun.MainWindow != nullptr) platform::SetWindowTimer(ThisRun.MainWindow, GameTimerId, periodMs);
}

void KillGameTimer() {
    if (ThisRun.MainWindow != nullptr) platform::KillWindowTimer(ThisRun.MainWindow, GameTimerId);
}
