// Controls as child windows: their classes, their creation from a template
// line, and the operations common to every kind (texts, version, lookup).
#include "platform/controls/control_ops.h"

#include <algorithm>

#include "platform/controls/control_internal.h"
#include "platform/controls/control_notices.h"
#include "platform/message/message.h"
#include "platform/window/window_paint.h"

namespace platform {

namespace {

// Ties each control kind to a window class and procedure in one table, which drives registration,
// creation and the test for whether a window is a control. CreateControl allocates a ControlState
// and hangs it on the window's UserData; the functions that read or change a control get it back
// through ControlOf, which checks the class name before it casts. RegisterControlClasses therefore
// has to run before the first CreateControl. Commands travel the other way, from a control to its
// parent dialog as MsgCommand.
struct ControlClass {
    ControlKind Kind;
    std::string_view Name;
    WindowProc Proc;
};

// A kind without a row here cannot be created, and a class without one is not recognised as a
// control. InputPref can borrow StaticProc because CreateControl makes it invisible.
constexpr ControlClass ControlClasses[] = {
    {ControlKind::Static, "TessaloomStatic", StaticProc},
    {ControlKind::Edit, "TessaloomEdit", EditProc},
    {ControlKind::Button, "TessaloomButton", ButtonProc},
    {ControlKind::DropDown, "TessaloomDropDown", DropDownProc},
    {ControlKind::Tab, "TessaloomTab", TabProc},
    {ControlKind::ListView, "TessaloomListView", ListViewProc},
    {ControlKind::Icon, "TessaloomIcon", IconProc},
    {ControlKind::InputPref, "TessaloomInputPref", StaticProc},
};

const ControlClass* ClassOfKind(ControlKind kind) {
    for (const ControlClass& entry : ControlClasses) {
        if (entry.Kind == kind) return &entry;
    }
    return nullptr;
}

bool IsControlClass(std::string_view name) {
    return std::any_of(std::begin(ControlClasses), std::end(ControlClasses),
                       [name](const ControlClass& entry) { return entry.Name == name; });
}

// Null until a handler is installed; RequestInputPanel does nothing in the meantime.
InputPanelRequest InputPanelHandler = nullptr;

// Keeps "no such control" (-1) apart from an empty text or a buffer without room (0).
intptr_t ControlText(const ControlState* state, char16_t* buffer, int capacity) {
    return state ? CopyText(state->Text, buffer, capacity) : -1;
}

}  // namespace

int CopyText(std::u16string_view text, char16_t* buffer, int capacity) {
    if (!buffer || capacity <= 0) return 0;
    // One unit is kept for the zero: "hello" with capacity 4 gives count 3, so "hel" is copied and
    // buffer[3] ends it.
    const int count = std::min(int(text.size()), capacity - 1);
    std::copy_n(text.data(), count, buffer);
    buffer[count] = 0;
    return count;
}

bool RegisterControlClasses() {
    bool ok = true;
    // Controls paint every pixel themselves; the open drop-down list must
    // not erase the dialog it covers; the dialog's background is erased.
    auto add = [&ok](std::string_view name, WindowProc proc, bool erases) {
        WindowClass windowClass;
        windowClass.Name = name;
        windowClass.Proc = proc;
        windowClass.Erases = erases;
        windowClass.Background = SystemColour(SystemColourRole::Window);
        // A class that already exists counts as success, which is what lets this run twice.
        // Another error makes the final answer false, but the remaining classes are still
        // registered.
        if (!RegisterWindowClass(windowClass) && LastWindowError() != WindowError::ClassExists) ok = false;
    };
    for (const ControlClass& entry : ControlClasses) add(entry.Name, entry.Proc, false);
    add(DialogClassName, DialogWindowProc, true);
    add(DropDownListClassName, DropDownListProc, false);
    return ok;
}

ControlState* ControlOf(const Window* window) {
    // The order matters: the window must be known to exist before its ClassName is read, and the
    // class must match before the cast, since other windows keep other records in UserData (a
    // message box keeps a BoxState).
    if (!window || !IsWindow(window) || !IsControlClass(window->ClassName)) return nullptr;
    return static_cast<ControlState*>(window->UserData);
}

ControlState* ControlOf(const Window* window, ControlKind kind) {
    ControlState* state = ControlOf(window);
    return state && state->Kind == kind ? state : nullptr;
}

Window* CreateControl(Window* dialog, const ControlTemplate& control) {
    const ControlClass* windowClass = ClassOfKind(control.Kind);
    if (!dialog || !windowClass) return nullptr;
    auto* state = new ControlState;
    state->Kind = control.Kind;
    state->Style = control.Style;
    state->Text = control.Text;
    Rect bounds = DialogUnitsToRect(control.X, control.Y, control.Width, control.Height);
    if (control.Kind == ControlKind::DropDown) {
        // The template's height is that of the open list; the box itself
        // is one line high.
        state->ListHeight = bounds.Bottom - bounds.Top;
        bounds.Bottom = bounds.Top + DropDownClosedHeight;
    }
    WindowSpec spec;
    spec.ClassName = windowClass->Name;
    spec.Bounds = bounds;
    spec.Parent = dialog;
    // InputPref stays invisible whatever its style says; it still becomes a child of the dialog
    // and can be found there.
    spec.Visible = (control.Style & StyleHidden) == 0 && control.Kind != ControlKind::InputPref;
    spec.Id = control.Id;
    spec.Style = control.Style;
    spec.UserData = state;
    Window* window = CreateWindow(spec);
    // No window holds the record after a failure, so it is freed here. On success it stays
    // reachable through UserData.
    if (!window) delete state;
    return window;
}

// `kind` is written only when the answer is true; otherwise it keeps the caller's value.
bool ControlKindOf(const Window* window, ControlKind& kind) {
    const ControlState* state = ControlOf(window);
    if (!state) return false;
    kind = state->Kind;
    return true;
}

bool SetControlText(Window* control, std::u16string_view text) {
    ControlState* state = ControlOf(control);
    // Other kinds are refused although their records have a Text too: an icon's text, for one, is
    // the number of its resource.
    if (!state || (state->Kind != ControlKind::Static && state->Kind != ControlKind::Edit &&
                   state->Kind != ControlKind::Button)) {
        return false;
    }
    state->Text.assign(text);
    if (state->Kind == ControlKind::Edit) {
        // The old caret could lie beyond a shorter text, so it moves to the new end: 3 after
        // "abc". The scroll offset belonged to the old text as well.
        state->Caret = state->Text.size();
        state->ScrollX = 0;
    }
    InvalidateWindow(control);
    return true;
}

int ControlText(const Window* control, char16_t* buffer, int capacity) {
    // The inner call passes a ControlState pointer, so it picks the file-local overload and does
    // not call itself.
    return int(ControlText(ControlOf(control), buffer, capacity));
}

std::u16string_view ControlTextView(const Window* control) {
    const ControlState* state = ControlOf(control);
    return state ? std::u16string_view(state->Text) : std::u16string_view();
}

bool SetCommonControlsVersion(Window* control, int version) {
    ControlState* state = ControlOf(control);
    if (!state) return false;
    state->Version = version;
    return true;
}

int CommonControlsVersion(const Window* control) {
    const ControlState* state = ControlOf(control);
    return state ? state->Version : 0;
}

Window* DialogOfControl(const Window* control) {
    return control && IsWindow(control) ? control->Parent : nullptr;
}

void SendCommandToDialog(Window* control, unsigned code) {
    Window* dialog = DialogOfControl(control);
    if (!dialog) return;
    // The id fills the low 16 bits and the code the next 16: id 5 with code 2 gives 0x00020005.
    // Narrowing the id first keeps a negative one out of the code's half, as -1 becomes 0xFFFF.
    const uintptr_t wparam = uintptr_t(uint16_t(control->Id)) | (uintptr_t(code & 0xFFFF) << 16);
    SendToWindow(dialog, MsgCommand, wparam, reinterpret_cast<intptr_t>(control));
}

void SetInputPanelRequest(InputPanelRequest handler) { InputPanelHandler = handler; }

void RequestInputPanel(bool raise) {
    if (InputPanelHandler) InputPanelHandler(raise);
}


}  // namespace platform
