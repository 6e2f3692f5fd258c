// The help viewer's window procedure: painting, taps on links and Back,
// dragging the page or the scroll bar's thumb, the wheel, keys and closing.
#include "platform/help/help_viewer_window.h"

#include <algorithm>
#include <cstdlib>

#include "platform/help/help_viewer_paint.h"
#include "platform/message/message.h"
#include "platform/shell/shell.h"
#include "platform/shell/shell_look.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"

namespace platform::help {
namespace {

constexpr std::string_view ViewerClass = "HelpViewer";
constexpr std::u16string_view ViewerTitle = u"Help";
// Posted to itself once the window is made: the program that asked may
// itself be coming to the front just then (the first start's help opens
// while the main window is still being made and shown), and the viewer,
// a program of its own on the device, comes to the front after it.
constexpr uint32_t MsgComeToFront = MsgUser + 0x48;

// One viewer at a time. Its state lives here rather than with the window,
// so a window system torn down without messages (tests) leaks nothing.
Window* current_viewer = nullptr;
std::unique_ptr<ViewerState> current_state;

void SetScroll(Window* window, ViewerState& state, int scroll) {
    scroll = std::clamp(scroll, 0, MaxScroll(state, ClientRect(window)));
    if (scroll == state.Scroll) return;
    state.Scroll = scroll;
    InvalidateWindow(window, false);
}

void GoBack(Window* window, ViewerState& state) {
    if (state.History.empty()) return;
    const int scroll = state.History.back();
    state.History.pop_back();
    state.Scroll = -1;  // repaint even when the place is the same
    SetScroll(window, state, scroll);
    InvalidateWindow(window, false);
}

void Close(Window* window) {
    if (IsWindow(window)) DestroyWindow(window);
}

int PageHeightInView(const Window* window) {
    const Rect view = ViewRect(ClientRect(window));
    return view.Bottom - view.Top;
}

void OnKey(Window* window, ViewerState& state, uintptr_t key) {
    const int page = std::max(LineStep, PageHeightInView(window) - LineStep);
    switch (key) {
    case KeyEscape:
    case KeyEnter: Close(window); return;
    case KeyBackspace:
    case KeyArrowLeft: GoBack(window, state); return;
    case KeyArrowUp: SetScroll(window, state, state.Scroll - LineStep); return;
    case KeyArrowDown: SetScroll(window, state, state.Scroll + LineStep); return;
    case KeyPageUp: SetScroll(window, state, state.Scroll - page); return;
    case KeyPageDown:
    case KeySpace: SetScroll(window, state, state.Scroll + page); return;
    case KeyHome: SetScroll(window, state, 0); return;
    case KeyEnd: SetScroll(window, state, MaxScroll(state, ClientRect(window))); return;
    default: return;
    }
}

// The page point under a client point (x from the text's left).
Point PagePoint(const ViewerState& state, const Rect& client, Point p) {
    const Rect view = ViewRect(client);
    return {p.X - view.Left - TextLeft, p.Y - view.Top - PagePadding + state.Scroll};
}

void OnPress(Window* window, ViewerState& state, Point p) {
    const Rect client = ClientRect(window);
    state.Pressed = false;
    state.ThumbDrag = false;
    state.Dragging = false;
    if (!state.History.empty() && shell_look::Contains(BackButton(client), p)) {
        GoBack(window, state);
        return;
    }
    if (shell_look::Contains(ScrollTrack(client), p)) {
        const Rect thumb = ScrollThumb(state, client);
        const int page = std::max(LineStep, PageHeightInView(window) - LineStep);
        if (p.Y < thumb.Top) SetScroll(window, state, state.Scroll - page);
        else if (p.Y >= thumb.Bottom) SetScroll(window, state, state.Scroll + page);
        else {
            state.ThumbDrag = true;
            state.PressAt = p;
            state.PressScroll = state.Scroll;
        }
        return;
    }
    if (!shell_look::Contains(ViewRect(client), p)) return;
    state.Pressed = true;
    state.PressAt = p;
    state.PressScroll = state.Scroll;
    state.PressLink = LinkAt(state.Laid, PagePoint(state, client, p));
}

void OnMove(Window* window, ViewerState& state, Point p) {
    const Rect client = ClientRect(window);
    if (state.ThumbDrag) {
        const Rect track = ScrollTrack(client);
        const Rect thumb = ScrollThumb(state, client);
        const int room = (track.Bottom - track.Top) - (thumb.Bottom - thumb.Top);
        if (room <= 0) return;
        const int64_t moved = int64_t{p.Y - state.PressAt.Y} * MaxScroll(state, client) / room;
        SetScroll(window, state, state.PressScroll + static_cast<int>(moved));
        return;
    }
    if (!state.Pressed) return;
    if (!state.Dragging && std::abs(p.Y - state.PressAt.Y) < DragSlop) return;
    state.Dragging = true;
    SetScroll(window, state, state.PressScroll - (p.Y - state.PressAt.Y));
}

void OnLift(Window* window, ViewerState& state, Point p) {
    const bool tap = state.Pressed && !state.Dragging;
    state.Pressed = false;
    state.Dragging = false;
    state.ThumbDrag = false;
    if (!tap || state.PressLink < 0) return;
    const Rect client = ClientRect(window);
    if (LinkAt(state.Laid, PagePoint(state, client, p)) != state.PressLink) return;
    ShowAnchor(window, state.Laid.Links[static_cast<size_t>(state.PressLink)], true);
}

intptr_t ViewerProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    ViewerState* state = ViewerStateOf(window);
    const Point p{PointX(lparam), PointY(lparam)};
    switch (message) {
    case MsgPaint:
        if (state != nullptr) PaintHelpViewer(window, *state);
        else ValidateWindow(window);
        return 0;
    case MsgLButtonDown:
        if (state != nullptr) OnPress(window, *state, p);
        return 0;
    case MsgMouseMove:
        if (state != nullptr) OnMove(window, *state, p);
        return 0;
    case MsgLButtonUp:
        if (state != nullptr) OnLift(window, *state, p);
        return 0;
    case MsgMouseWheel:
        if (state != nullptr) SetScroll(window, *state, state->Scroll - WheelNotches(wparam) * WheelStep);
        return 0;
    case MsgKeyDown:
        if (state != nullptr) OnKey(window, *state, wparam);
        return 0;
    case MsgChar:
        // The desktop and the page type Space as text: a screen down, as the key.
        if (state != nullptr && wparam == u' ') OnKey(window, *state, KeySpace);
        return 0;
    case MsgHelp:
        return 0;  // the viewer is already the help
    case MsgCommand:
        if (LowWord(wparam) == DoneCommand) Close(window);
        return 0;
    case MsgComeToFront:
        if (ActiveWindow() != window) BringToForeground(window);
        return 0;
    case MsgDestroy:
        window->UserData = nullptr;
        if (current_viewer == window) {
            current_viewer = nullptr;
            current_state.reset();
        }
        RefreshNavigationBar();
        return 0;
    default:
        return DefaultWindowProc(window, message, wparam, lparam);
    }
}

void LayOut(Window* window, ViewerState& state) {
    state.Fonts = ChooseHelpFonts();
    state.Laid = LayOutHelpPage(state.Page, state.Fonts, TextWidth(ClientRect(window)));
}

}  // namespace

Window* CurrentViewer() { return IsWindow(current_viewer) ? current_viewer : nullptr; }

ViewerState* ViewerStateOf(const Window* window) {
    if (!IsWindow(window) || window->ClassName != ViewerClass) return nullptr;
    return static_cast<ViewerState*>(window->UserData);
}

Window* CreateViewerWindow(Window* owner, std::unique_ptr<ViewerState> state) {
    // Registered on first use: the class lives as long as the window system.
    RegisterWindowClass({ViewerClass, ViewerProc, false, shell_look::Face});
    const Rect area = DefaultWindowRect();
    WindowSpec spec;
    spec.ClassName = ViewerClass;
    spec.Title = ViewerTitle;
    // The program area and the menu bar's band: the viewer has no menu.
    spec.Bounds = {area.Left, area.Top, area.Right, std::max(area.Bottom, ScreenSize().Height)};
    spec.TakesDrags = true;  // the page scrolls by dragging
    spec.Owner = owner != nullptr && IsWindow(owner) ? TopLevelOf(owner) : nullptr;
    current_state = std::move(state);
    spec.UserData = current_state.get();
    Window* window = CreateWindow(spec);
    if (window == nullptr) {
        current_state.reset();
        return nullptr;
    }
    current_viewer = window;
    LayOut(window, *ViewerStateOf(window));
    SetDoneButton(window, true);
    ShowWindow(window, true);
    BringToForeground(window);
    FocusWindow(window);
    PostToWindow(window, MsgComeToFront);
    RefreshNavigationBar();
    return window;
}

void ReplacePage(Window* window, std::unique_ptr<ViewerState> state, std::string_view anchor) {
    if (ViewerStateOf(window) == nullptr) return;
    current_state = std::move(state);
    window->UserData = current_state.get();
    LayOut(window, *ViewerStateOf(window));
    ShowAnchor(window, anchor, false);
    InvalidateWindow(window, false);
    BringToForeground(window);
}

void ShowAnchor(Window* window, std::string_view anchor, bool remember) {
    ViewerState* state = ViewerStateOf(window);
    if (state == nullptr) return;
    size_t block = 0;
    int scroll = 0;
    if (FindAnchor(state->Page, anchor, block) && block < state->Laid.BlockTops.size())
        scroll = state->Laid.BlockTops[block];
    if (remember) {
        if (state->History.size() == MaxHistory) state->History.erase(state->History.begin());
        state->History.push_back(state->Scroll);
    }
    state->Scroll = -1;  // repaint even when the place is the same (Back appears)
    SetScroll(window, *state, scroll);
    InvalidateWindow(window, false);
}

}  // namespace platform::help
