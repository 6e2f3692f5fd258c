// The main window: its window procedure and the operations of its creation
// (the window itself is ThisRun.MainWindow, state/run_state.h). Everything
// runs on the user-interface thread inside the message loop.
#pragma once

#include <cstdint>

#include "platform/window/window.h"

// The window class of the main window, registered by InitApplication.
inline constexpr const char* MainWindowClass = "Tessaloom";
// The identifier of the main window's menu-bar resource.
constexpr int MainMenuBarId = 220;

// The main window's procedure: forwards taps and ticks to the game flow,
// commands to HandleMenuCommand, paint to RepaintAll.
intptr_t MainWindowProc(platform::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Shows the landscape message over `window`, then sets PortraitRefused and
// posts the quit message.
void RefuseLandscape(platform::Window* window);

// Records the four font metrics from the fonts on a context of `window`.
void MeasureFonts(platform::Window* window);
