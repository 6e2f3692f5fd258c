// The shell's start and the navigation bar with its Done button.
#include "platform/shell/shell.h"

#include <algorithm>
#include <vector>

#include "platform/dialog/dialog_message_box.h"
#include "platform/shell/shell_input_panel.h"
#include "platform/shell/shell_look.h"
#include "platform/shell/shell_menu_bar.h"
#include "platform/message/message.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"

namespace platform {

namespace {

// Starts and stops the shell's windows and runs the navigation bar, which shows the title of one
// program window and, if that window asked for it, the Done button. What the bar shows is worked
// out afresh on each paint or press: NavigationBarWindow picks the window, DoneButtonWindow looks
// it up in done_windows, and DoneButtonRect is empty unless that succeeds. Painting and hit
// testing share this path, so a tap counts only where the button would be drawn. StartShell must
// have made the bar before there is anything to refresh.
constexpr std::string_view NavigationBarClass = "ShellNavigationBar";
constexpr int DoneButtonWidth = 36;

Window* navigation_bar = nullptr;
std::vector<Window*> done_windows;  // dialogs that asked for the Done button

// Run before done_windows is searched or changed, so that entries of destroyed dialogs do not
// linger in the list.
void ForgetDeadWindows() {
    std::erase_if(done_windows, [](Window* w) { return !IsWindow(w); });
}

void PaintNavigationBar(Window* bar) {
    PaintSession session = BeginPaint(bar);
    if (session.Context == nullptr) return;
    DrawContext* dc = session.Context;
    const Rect all = ClientRect(bar);
    shell_look::Fill(dc, all, shell_look::BarFace);
    Rect titleBox = all;
    const Rect done = DoneButtonRect();
    if (!RectIsEmpty(done)) {
        // DoneButtonRect is in screen coordinates and painting is in the bar's client coordinates,
        // so the corner is converted and the size carried over.
        const Point at = ScreenToClient(bar, {done.Left, done.Top});
        const Rect box{at.X, at.Y, at.X + (done.Right - done.Left), at.Y + (done.Bottom - done.Top)};
        shell_look::Fill(dc, box, shell_look::BarText);
        shell_look::TextCentred(dc, StockFont(StockFontKind::UiBold), u"ok", box, shell_look::BarFace);
        // A long title is clipped 4 pixels short of the button instead of running under it.
        titleBox.Right = box.Left - 4;
    }
    if (Window* window = NavigationBarWindow()) {
        shell_look::TextLeft(dc, StockFont(StockFontKind::UiBold), window->Title, titleBox, 6,
                             shell_look::BarText);
    }
    EndPaint(bar, session);
}

intptr_t NavigationBarProc(Window* bar, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    switch (message) {
    case MsgPaint:
        PaintNavigationBar(bar);
        return 0;
    case MsgLButtonDown: {
        const Point screen = ClientToScreen(bar, {PointX(lparam), PointY(lparam)});
        if (shell_look::Contains(DoneButtonRect(), screen)) PressDoneButton();
        return 0;
    }
    case MsgDestroy:
        if (navigation_bar == bar) navigation_bar = nullptr;
        return 0;
    default:
        return DefaultWindowProc(bar, message, wparam, lparam);
    }
}

}  // namespace

bool StartShell() {
    // A second call while the bar is alive changes nothing. If the bar's window has gone, the
    // state left from the earlier start is cleared and everything is made again.
    if (navigation_bar != nullptr && IsWindow(navigation_bar)) return true;
    shell_internal::ForgetMenuBars();
    done_windows.clear();
    if (!RegisterWindowClass({NavigationBarClass, NavigationBarProc, false, shell_look::BarFace}) ||
        !shell_internal::RegisterMenuBarClasses() || !shell_internal::RegisterInputPanelClass() ||
        !shell_internal::RegisterMessageBoxClass()) {
        return false;
    }
    WindowSpec spec;
    spec.ClassName = NavigationBarClass;
    spec.Bounds = {0, 0, DeviceScreenWidth, NavigationBarHeight};
    spec.Visible = true;
    spec.NoActivate = true;
    spec.NeverActive = true;
    spec.Style = shell_internal::ShellWindowStyle;
    navigation_bar = CreateWindow(spec);
    if (navigation_bar == nullptr) return false;
    if (!shell_internal::CreateInputPanel()) {
        DestroyWindow(navigation_bar);
        return false;
    }
    // Installed last, when the bar and the input panel exist; StopShell takes it off first, before
    // it destroys them.
    SetMenuKeyFilter(shell_internal::MenuKey);
    return true;
}

void StopShell() {
    SetMenuKeyFilter(nullptr);
    shell_internal::CloseMenuPopup();
    shell_internal::DestroyInputPanel();
    if (navigation_bar != nullptr) DestroyWindow(navigation_bar);
    navigation_bar = nullptr;
    done_windows.clear();
}

bool ShellStarted() { return navigation_bar != nullptr && IsWindow(navigation_bar); }

bool IsShellWindow(const Window* window) {
    // Compares the whole Style value, not one bit of it, so a shell window must be made with
    // exactly this style to be recognised.
    return window != nullptr && window->Style == shell_internal::ShellWindowStyle;
}

Window* NavigationBar() { return navigation_bar; }

void RefreshNavigationBar() {
    if (navigation_bar != nullptr && IsWindow(navigation_bar)) InvalidateWindow(navigation_bar, false);
}

void SetDoneButton(Window* dialog, bool shown) {
    ForgetDeadWindows();
    // Removing the dialog first serves both cases: hiding ends here, and showing twice still
    // leaves a single entry.
    std::erase(done_windows, dialog);
    if (shown && IsWindow(dialog)) done_windows.push_back(dialog);
    RefreshNavigationBar();
}

void InitFullScreenDialog(Window* dialog) {
    if (!IsWindow(dialog)) return;
    MoveWindow(dialog, DefaultWindowRect());
    SetInputPanelUp(false);
    SetDoneButton(dialog, true);
}

Window* NavigationBarWindow() {
    Window* active = ActiveWindow();
    // The active window wins if it is a visible program window. Otherwise the top-level list is
    // searched from its end, and the first visible program window met there is taken.
    if (active != nullptr && !IsShellWindow(active) && IsEffectivelyVisible(active)) return active;
    const std::vector<Window*>& windows = TopLevelWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        Window* window = *it;
        if (IsWindow(window) && !IsShellWindow(window) && IsEffectivelyVisible(window)) return window;
    }
    return nullptr;
}

Window* DoneButtonWindow() {
    ForgetDeadWindows();
    Window* top = NavigationBarWindow();
    if (top == nullptr) return nullptr;
    // A dialog covered by another program window keeps its entry, so its button comes back when it
    // is the bar's window again.
    return std::find(done_windows.begin(), done_windows.end(), top) != done_windows.end() ? top : nullptr;
}

Rect DoneButtonRect() {
    if (DoneButtonWindow() == nullptr) return {};
    return {DeviceScreenWidth - DoneButtonWidth - 4, 3, DeviceScreenWidth - 4, NavigationBarHeight - 3};
}

bool PressDoneButton() {
    Window* dialog = DoneButtonWindow();
    if (dialog == nullptr) return false;
    PostToWindow(dialog, MsgCommand, DoneCommand, 0);
    return true;
}

}  // namespace platform
