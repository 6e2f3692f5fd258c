// The desktop backend (SDL2): a window on the user's display showing the
// device screen scaled up, the mouse as the stylus, the keyboard, the
// system's help viewer. The desktop program installs it before it starts.
#pragma once

namespace platform {

// Opens the window (titled `title`) and installs the backend, its clock and
// the help viewer starter. False, after one line on stderr, when there is no
// display or no window can be made. Called once, on the user-interface
// thread, before the program creates its first window.
bool InstallDesktopBackend(const char* title);

// Puts back the null backend and closes the window. Called after the
// program's loop has ended; safe when nothing was installed.
void UninstallDesktopBackend();

}  // namespace platform
