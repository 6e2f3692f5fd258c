// Working dialogs as a user would, for the headless driver and tests.
#include "platform/dialog/dialog_driver.h"

#include "platform/controls/control_internal.h"
#include "platform/dialog/dialog_template_window.h"
#include "platform/message/message.h"
#include "platform/window/window_activation.h"

namespace platform {

// Finds the topmost visible dialog by scanning the top-level windows from the end of their list,
// and builds the lookups by id on that. Choosing an item branches on the control's kind, while
// typing goes to whichever edit has the focus.
Window* TopDialog() {
    const std::vector<Window*>& windows = TopLevelWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (IsDialog(*it) && (*it)->Visible) return *it;
    }
    return nullptr;
}

int TopDialogId() { return DialogTemplateId(TopDialog()); }

Window* TopDialogControl(int id) { return DialogControl(TopDialog(), id); }

bool ChooseControlItem(Window* control, int index) {
    ControlKind kind;
    if (!ControlKindOf(control, kind)) return false;
    switch (kind) {
    case ControlKind::DropDown:
        return ChooseDropDownItem(control, index);
    case ControlKind::Tab:
        return ChooseTab(control, index);
    case ControlKind::ListView:
        return index >= 0 && ChooseListRow(control, index);
    default:
        return false;
    }
}

Window* FocusedEdit() {
    Window* focus = FocusedWindow();
    return ControlOf(focus, ControlKind::Edit) ? focus : nullptr;
}

bool TypeIntoFocusedEdit(std::u16string_view text) {
    Window* edit = FocusedEdit();
    if (!edit) return false;
    for (char16_t c : text) {
        // Handling a character may destroy the edit, so it is checked before each unit. Stopping
        // early still answers true.
        if (!IsWindow(edit)) break;
        SendToWindow(edit, MsgChar, c);
    }
    return true;
}

}  // namespace platform
