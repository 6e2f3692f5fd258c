// The handheld shell around the program's windows: the navigation bar at
// the top of the device screen (the active window's title, and the Done
// button "ok" while a dialog that asked for it is on top), and the start of
// every shell service (menu bars, input panel, message boxes, controls).
//
// All calls run on the user-interface thread, inside or around the message
// loop. The shell's own windows never take the activation from the
// program's windows.
#pragma once

#include <cstdint>

#include "platform/window/window.h"

namespace platform {

// The command the Done button sends (the dialogs' OK command).
constexpr int DoneCommand = 1;

// Registers the shell's window classes and the controls' classes, and makes
// the navigation bar and the (lowered) input panel. Called once at start-up,
// after the backend is installed and before the program's first window.
// False when a class or a shell window cannot be made.
bool StartShell();
// Destroys the shell's windows. For shutdown and tests.
void StopShell();
bool ShellStarted();

// Whether a window belongs to the shell (bars, pop-ups, input panel): such
// windows are not "the active window" the navigation bar names.
bool IsShellWindow(const Window* window);

// The navigation bar window (null before StartShell).
Window* NavigationBar();
// Asks the bar to draw itself again: the top window or its Done button may
// have changed. Cheap; the bar paints when the loop is idle.
void RefreshNavigationBar();

// Shows or hides the Done button for `dialog` while it is the top window
// (the shell's Done-button service). Forgotten when the window is destroyed.
void SetDoneButton(Window* dialog, bool shown);
// The program window the navigation bar speaks for: the topmost visible
// program window. Null when none.
Window* NavigationBarWindow();
// The shell's full-screen dialog service: sizes the dialog to the program
// area between the bars, lowers the input panel and shows the Done button.
void InitFullScreenDialog(Window* dialog);
// The window whose Done button shows now, or null.
Window* DoneButtonWindow();
// Where the Done button sits on the device screen (empty when hidden).
Rect DoneButtonRect();
// What a tap on the Done button does: MsgCommand with DoneCommand to its
// window. False when no Done button shows.
bool PressDoneButton();

}  // namespace platform

// The shell's own files only.
namespace platform::shell_internal {

// Shell windows carry this in Window::Style, so the navigation bar and the
// dialogs can tell them from the program's windows.
constexpr uint32_t ShellWindowStyle = 0x5E110000u;

}  // namespace platform::shell_internal
