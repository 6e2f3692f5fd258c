// The input panel: a small on-screen keyboard that rises above the menu bar
// and types into the focused window (an edit control). A physical keyboard
// types there too, through the window system's key and character messages.
#pragma once

#include "platform/geometry/geometry.h"

namespace platform {

constexpr int InputPanelHeight = 80;

// The panel's place on the device screen, whether it is up or down (what
// the input-panel geometry reports): full width, right above the menu bar.
Rect InputPanelRect();

// Raises or lowers the panel (the shell's input-panel preference).
void SetInputPanelUp(bool up);
bool InputPanelIsUp();

// The character a press at device-screen point `p` on the raised panel
// types (8 for the backspace key), 0 for the shift key or no key.
char16_t InputPanelKeyAt(Point p);
// Where the key that types `c` sits on the device screen (with shift for
// upper case letters); empty when no key types it.
Rect InputPanelKeyRect(char16_t c);

}  // namespace platform

// The shell's own steps (StartShell, StopShell).
namespace platform::shell_internal {

// Registers the panel's window class; false when it cannot be.
bool RegisterInputPanelClass();
// The input panel window, made hidden by StartShell.
bool CreateInputPanel();
void DestroyInputPanel();

}  // namespace platform::shell_internal
