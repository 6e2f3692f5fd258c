// GameTimer: the main window's one window timer.
#include "app/game_timer.h"

#include "app/main_window.h"
#include "platform/window/timer.h"

void SetGameTimer(uint32_t periodMs) {
    if (MainWindow != nullptr) platform::SetWindowTimer(MainWindow, GameTimerId, periodMs);
}

void KillGameTimer() {
    if (MainWindow != nullptr) platform::KillWindowTimer(MainWindow, GameTimerId);
}
