// What the shell's files share among themselves inside platform/: class
// registration and creation steps of StartShell, and the shell window mark.
#pragma once

#include "platform/window/window.h"

namespace platform::shell_internal {

// Each registers its window classes; false when one cannot be registered.
bool RegisterMenuBarClasses();
bool RegisterInputPanelClass();
bool RegisterMessageBoxClass();

// The input panel window, made hidden by StartShell.
bool CreateInputPanel();
void DestroyInputPanel();

// Shell windows carry this in Window::Style, so the navigation bar and the
// dialogs can tell them from the program's windows.
constexpr uint32_t ShellWindowStyle = 0x5E110000u;

// A fresh window system has no bars: frees every bar slot (StartShell).
void ForgetMenuBars();

// Closes an open menu pop-up (a press elsewhere, a dialog opening).
void CloseMenuPopup();

}  // namespace platform::shell_internal
