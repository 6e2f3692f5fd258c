// The one window timer of the main window, GameTimer (identifier 100).
// Setting it again replaces the period; a tick arrives as a timer message.
#pragma once

#include <cstdint>

constexpr int GameTimerId = 100;

void SetGameTimer(uint32_t periodMs);
void KillGameTimer();
