// The controls of dialogs as child windows, and what a dialog procedure
// asks of every control: its kind and its text. The kinds with more to ask
// have a header each (control_edit.h, control_dropdown.h, control_tab.h,
// control_listview.h).
//
// Controls are made by the dialog from its template; dialog procedures and
// tests call these on the user-interface thread. Each call checks that the
// window is a control of the right kind and answers false, -1 or an empty
// value otherwise. Changes repaint the control when the loop is idle.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dialog/dialog_template.h"
#include "platform/window/window.h"

namespace platform {

// Registers the controls' and the dialogs' window classes; registering
// again is harmless. The dialogs call it before they make a window; the
// shell may call it at start-up.
bool RegisterControlClasses();

// Makes the control of `control` as a child of `dialog` (units converted to
// pixels). Null when the window cannot be made.
Window* CreateControl(Window* dialog, const ControlTemplate& control);

// Whether the window is a control, and of which kind.
bool ControlKindOf(const Window* window, ControlKind& kind);

// Texts of statics, edits and buttons. ControlText copies at most
// capacity - 1 code units and a terminating zero into `buffer` (nothing when
// capacity is 0) and answers how many it copied; -1 for another window.
bool SetControlText(Window* control, std::u16string_view text);
int ControlText(const Window* control, char16_t* buffer, int capacity);
// The whole text, valid until the control changes; empty for other windows.
std::u16string_view ControlTextView(const Window* control);

// The common-controls version a dialog asks its tab and list controls to
// follow. Recorded only: our controls behave the same in every version.
bool SetCommonControlsVersion(Window* control, int version);
int CommonControlsVersion(const Window* control);

// The shell's input panel follows edits in dialogs with an InputPref
// control: the handler is called with true when such an edit gets the
// focus and with false when it loses it. The shell installs it; null
// removes it.
using InputPanelRequest = void (*)(bool raise);
void SetInputPanelRequest(InputPanelRequest handler);

// The controls' own files only (control_internal.h brings these in).
struct ControlState;
// The record of a control, or null for another window (of another kind
// than `kind` when one is given).
ControlState* ControlOf(const Window* window);
ControlState* ControlOf(const Window* window, ControlKind kind);
// Copies at most capacity - 1 code units of `text` and a terminating zero
// into `buffer` (nothing when capacity is 0); answers how many it copied.
int CopyText(std::u16string_view text, char16_t* buffer, int capacity);

// The control's dialog (its parent), or null.
Window* DialogOfControl(const Window* control);
// Sends MsgCommand with the control's id and `code` to its dialog.
void SendCommandToDialog(Window* control, unsigned code);

// Calls the input-panel handler, when there is one.
void RequestInputPanel(bool raise);

}  // namespace platform
