// Activation, focus, foreground and stylus capture: which top-level window
// is active, which window gets keys, and which window follows the stylus.
//
// Called by the program and by the window system itself (stylus input,
// dialogs, destruction); each change sends its messages at once.
#pragma once

#include "platform/window/window.h"

namespace platform {

// MsgActivate's wparam low 16 bits (bits 16-31: 1 when the program is
// minimised). Its lparam is always 0.
constexpr uintptr_t ActivateInactive = 0;
constexpr uintptr_t ActivateActive = 1;
constexpr uintptr_t ActivateByStylus = 2;

// Makes the top-level window of `window` active: MsgActivate with
// ActivateInactive to the window active before, then `how` to the new one.
// Does nothing for a dead or disabled window, or the active one.
// While the program is inactive it only records the window to activate when
// the program comes back. Answers the window active before.
Window* ActivateWindow(Window* window, uintptr_t how = ActivateActive);
// The active top-level window; null while the program is inactive.
Window* ActiveWindow();

// Raises and activates the window's top-level window (and its owned
// windows above it).
void BringToForeground(Window* window);

// The whole program loses or regains the front (a backend event): losing
// sends ActivateInactive to the active window, regaining reactivates it.
void SetProgramActive(bool active, bool minimised = false);
bool ProgramActive();

// Gives key focus to the window (MsgKillFocus to the old one with wparam the
// new, MsgSetFocus to the new one with wparam the old, both as uintptr_t).
// Null takes the focus away. Focusing a window of an inactive top-level
// window activates that first. Answers the window that had focus.
Window* FocusWindow(Window* window);
Window* FocusedWindow();

// Stylus capture: moves and the lift go to this window wherever they are.
// A stylus press captures its window until the lift on its own.
void CaptureStylus(Window* window);
void ReleaseStylus();
Window* StylusCapture();

}  // namespace platform

// The window system's own files only (window_internal.h brings these in).
namespace platform::window_detail {

// The window goes away or hides.
void ForgetActivation(Window* window);
// Sends the deactivation to `leaving` when it is the active window (it is
// being hidden or destroyed); nothing otherwise.
void DeactivateLeaving(Window* leaving);
void ActivateNextAfter(Window* leaving);

}  // namespace platform::window_detail
