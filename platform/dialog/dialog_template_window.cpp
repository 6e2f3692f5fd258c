// Dialog windows made from templates: creation with their controls, the
// dialog's default handling around its procedure, and the modal run.
#include "platform/dialog/dialog_template_window.h"

#include "platform/controls/control_internal.h"
#include "platform/controls/control_ops.h"
#include "platform/shell/shell.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"

namespace platform {

namespace {

// Ties together a window, the DialogState hung on its UserData and the caller's procedure.
// MakeDialog builds window and state, InitialiseDialog shows the dialog and lets the procedure set
// it up, and DialogWindowProc then offers messages to the procedure before its own defaults.
// RunModalDialog adds a nested loop that EndDialog stops by setting the Ended flag in the state.
// The state normally dies with the window in MsgDestroy; a modal run holds on to it so the result
// can still be read if the window goes first.
DialogsChangedHook dialogs_changed = nullptr;
int open_dialogs = 0;

void DialogsChanged() {
    // The navigation bar shows the top window's title and its Done button.
    RefreshNavigationBar();
    if (dialogs_changed) dialogs_changed();
}

bool IsDescendant(const Window* window, const Window* ancestor) {
    for (; window; window = window->Parent) {
        if (window->Parent == ancestor) return true;
    }
    return false;
}

Window* FirstTabStop(Window* dialog) {
    for (Window* child : dialog->Children) {
        if ((child->Style & StyleTabStop) && child->Visible && child->Enabled && ControlOf(child)) return child;
    }
    return nullptr;
}

// Where the template puts the dialog: relative to the owner, or centred on
// the program area.
Rect PlaceDialog(const DialogTemplate& layout, Window* owner) {
    // The size is scaled from the origin, not taken from the placed rectangle, so it does not
    // change by a pixel with X and Y. Centred in an area from 0 to 240, 100 units become 178
    // pixels and run from 31 to 209.
    const Rect size = DialogUnitsToRect(0, 0, layout.Width, layout.Height);
    const int width = size.Right, height = size.Bottom;
    if (layout.Style & StyleCentred) {
        const Rect area = DefaultWindowRect();
        const int left = area.Left + (area.Right - area.Left - width) / 2;
        const int top = area.Top + (area.Bottom - area.Top - height) / 2;
        return {left, top, left + width, top + height};
    }
    const Point origin = owner ? ClientToScreen(owner, {0, 0}) : Point{0, 0};
    const Rect at = DialogUnitsToRect(layout.X, layout.Y, layout.Width, layout.Height);
    return {origin.X + at.Left, origin.Y + at.Top, origin.X + at.Left + width, origin.Y + at.Top + height};
}

Window* MakeDialog(const DialogTemplate& layout, int templateId, Window* owner, DialogProc proc, intptr_t param) {
    if (!RegisterControlClasses()) return nullptr;
    auto* state = new DialogState;
    state->TemplateId = templateId;
    state->Proc = proc;
    state->Param = param;
    WindowSpec spec;
    spec.ClassName = DialogClassName;
    spec.Title = layout.Caption;
    spec.Bounds = PlaceDialog(layout, owner);
    spec.Owner = owner;
    spec.Style = layout.Style;
    spec.UserData = state;
    Window* dialog = CreateWindow(spec);
    if (!dialog) {
        delete state;
        return nullptr;
    }
    // From here the window owns the state: a control that cannot be made leads to DestroyWindow,
    // and MsgDestroy frees the state and lowers this count again.
    ++open_dialogs;
    for (int i = 0; i < layout.ControlCount; ++i) {
        const ControlTemplate& control = layout.Controls[i];
        if (control.Kind == ControlKind::InputPref) state->HasInputPref = true;
        if (!CreateControl(dialog, control)) {
            DestroyWindow(dialog);
            return nullptr;
        }
    }
    return dialog;
}

Window* MakeDialog(int templateId, Window* owner, DialogProc proc, intptr_t param) {
    DialogTemplate layout;
    if (!LoadDialogTemplate(templateId, layout)) return nullptr;
    return MakeDialog(layout, templateId, owner, proc, param);
}

// Shows the dialog and lets its procedure set it up.
void InitialiseDialog(Window* dialog) {
    ShowWindow(dialog, true);
    DialogsChanged();
    DialogState* state = DialogOf(dialog);
    Window* first = FirstTabStop(dialog);
    if (!state || !state->Proc) return;
    // The procedure may destroy the dialog, so state is not touched after this call and first is
    // checked again before it gets the focus.
    if (state->Proc(dialog, MsgInitDialog, reinterpret_cast<uintptr_t>(first), 0) && first && IsWindow(first)) {
        FocusWindow(first);
    }
}

}  // namespace

DialogState* DialogOf(const Window* window) {
    // Fields are read only after IsWindow, so a pointer to a window already gone gives null. So
    // does a dialog past its MsgDestroy, whose UserData has been cleared.
    if (!window || !IsWindow(window) || window->ClassName != DialogClassName) return nullptr;
    return static_cast<DialogState*>(window->UserData);
}

intptr_t DialogWindowProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    DialogState* state = DialogOf(window);
    // Handled before the procedure is asked, so a dialog procedure does not get MsgDestroy.
    // Clearing UserData keeps later messages away from the state and a repeat from lowering the
    // count twice.
    if (message == MsgDestroy) {
        if (window->UserData) --open_dialogs;
        if (state == nullptr || !state->HeldByModalRun) delete static_cast<DialogState*>(window->UserData);
        window->UserData = nullptr;
        return 0;
    }
    if (!state) return DefaultWindowProc(window, message, wparam, lparam);
    if (state->Proc && state->Proc(window, message, wparam, lparam)) return 1;
    state = DialogOf(window);  // the procedure may have destroyed it
    if (!state) return 0;
    switch (message) {
    case MsgActivate:
        if (LowWord(wparam) == ActivateInactive) {
            Window* focus = FocusedWindow();
            if (IsDescendant(focus, window)) state->SavedFocus = focus;
            return 0;
        }
        // The saved control may have been destroyed while the dialog was inactive, so it is
        // checked again; without a usable one the default activation handling runs.
        if (state->SavedFocus && IsWindow(state->SavedFocus) && IsDescendant(state->SavedFocus, window)) {
            FocusWindow(state->SavedFocus);
            return 0;
        }
        return DefaultWindowProc(window, message, wparam, lparam);
    case MsgClose:
        return 0;  // dialogs end only through their procedure
    case MsgKeyDown:
        // Keys no control used (controls hand theirs on): Done, focus, tabs, list.
        DialogKey(window, wparam, lparam);
        return 0;
    default:
        return DefaultWindowProc(window, message, wparam, lparam);
    }
}

intptr_t RunModalDialog(int templateId, Window* owner, DialogProc proc, intptr_t param) {
    DialogTemplate layout;
    if (!LoadDialogTemplate(templateId, layout)) return DialogFailed;
    return RunModalDialog(layout, templateId, owner, proc, param);
}

intptr_t RunModalDialog(const DialogTemplate& layout, int dialogId, Window* owner, DialogProc proc, intptr_t param) {
    owner = owner && IsWindow(owner) ? TopLevelOf(owner) : nullptr;
    Window* dialog = MakeDialog(layout, dialogId, owner, proc, param);
    if (!dialog) return DialogFailed;
    // An owner already disabled, say by an outer modal dialog, stays so at the end too. Disabling
    // waits until the dialog exists, so a failed MakeDialog leaves the owner usable.
    const bool ownerWasEnabled = owner && IsWindow(owner) && owner->Enabled;
    if (ownerWasEnabled) EnableWindow(owner, false);
    DialogState* state = DialogOf(dialog);
    // Set before InitialiseDialog because the procedure may end or destroy the dialog during
    // MsgInitDialog; the loop is then skipped and the state is still needed for the result.
    if (state) state->HeldByModalRun = true;
    InitialiseDialog(dialog);
    if (state && !state->Ended && IsWindow(dialog)) RunModalLoop(dialog, state->Ended);
    const intptr_t result = state && state->Ended ? state->Result : 0;
    if (state && !IsWindow(dialog)) {
        delete state;  // the window went during the loop (its owner closed)
        state = nullptr;
    } else if (state) {
        // Hands the state back to the window, so the DestroyWindow below frees it; the result has
        // been copied by then.
        state->HeldByModalRun = false;
    }
    // The owner is enabled before the dialog goes, so activation returns to it.
    if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, true);
    if (IsWindow(dialog)) {
        ShowWindow(dialog, false);
        DestroyWindow(dialog);
    }
    // A fallback for when activation has not come back to the owner by itself. With the program
    // inactive or the owner hidden, nothing is activated.
    if (owner && IsWindow(owner) && ProgramActive() && ActiveWindow() != owner && IsEffectivelyVisible(owner)) {
        ActivateWindow(owner);
    }
    DialogsChanged();
    return result;
}

Window* CreateDialogFromTemplate(int templateId, Window* owner, DialogProc proc, intptr_t param) {
    Window* dialog = MakeDialog(templateId, owner, proc, param);
    if (dialog) InitialiseDialog(dialog);
    // Null if the procedure destroyed the dialog while setting it up. A dialog merely ended there
    // is still answered, as no loop runs to remove it.
    return dialog && IsWindow(dialog) ? dialog : nullptr;
}

void EndDialog(Window* dialog, intptr_t result) {
    DialogState* state = DialogOf(dialog);
    if (!state || state->Ended) return;
    state->Ended = true;
    state->Result = result;
    // A message for the dialog wakes its loop, which then sees the flag even
    // when the end came from outside any message (the driver's input).
    PostToWindow(dialog, MsgNull);
}

bool DialogEnded(const Window* dialog, intptr_t* result) {
    const DialogState* state = DialogOf(dialog);
    // The caller's result is left untouched when the answer is false. A destroyed dialog also
    // answers false, so the result has to be read before that.
    if (!state || !state->Ended) return false;
    if (result) *result = state->Result;
    return true;
}

void SetDialogsChangedHook(DialogsChangedHook hook) { dialogs_changed = hook; }

int OpenDialogCount() { return open_dialogs; }

bool IsDialog(const Window* window) { return DialogOf(window) != nullptr; }

int DialogTemplateId(const Window* dialog) {
    const DialogState* state = DialogOf(dialog);
    return state ? state->TemplateId : 0;
}

intptr_t DialogParam(const Window* dialog) {
    const DialogState* state = DialogOf(dialog);
    return state ? state->Param : 0;
}

Window* DialogControl(Window* dialog, int id) { return IsDialog(dialog) ? ChildById(dialog, id) : nullptr; }

}  // namespace platform
