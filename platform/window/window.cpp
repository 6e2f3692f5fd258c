// Window records: classes, creation, destruction, the tree, z-order,
// geometry, visibility, enabling and hit-testing.
#include "platform/window/window.h"

#include <algorithm>

#include "platform/message/message.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_internal.h"
#include "platform/window/window_paint.h"

namespace platform {
namespace window_detail {

// Built on the first call, so the shared state exists for whichever caller comes first.
WindowSystem& System() {
    static WindowSystem system;
    return system;
}

// The pointer is only compared, not read, so it may also be asked about a window that has already
// been deleted.
bool IsLive(const Window* window) {
    if (!window) return false;
    WindowSystem& sys = System();
    // Nearly every ask in a frame is for the same window: the last one found
    // is answered without the search (it is forgotten when it is destroyed).
    if (window == sys.LastFoundLive) return true;
    if (std::find(sys.Live.begin(), sys.Live.end(), window) == sys.Live.end()) return false;
    sys.LastFoundLive = window;
    return true;
}

// One disabled ancestor disables the whole branch below it.
bool IsEffectivelyEnabled(const Window* window) {
    for (; window; window = window->Parent)
        if (!window->Enabled) return false;
    return true;
}

// A window counts as within itself; a null on either side answers false.
bool IsWithin(const Window* window, const Window* ancestor) {
    for (; window; window = window->Parent)
        if (window == ancestor) return true;
    return false;
}

// Bounds are relative to the parent, so the origins add up along the chain: a child at (10, 20) in
// a top-level window at (0, 30) starts at (10, 50) on the screen.
Point ScreenOrigin(const Window* window) {
    Point origin{0, 0};
    for (; window; window = window->Parent) {
        origin.X += window->Bounds.Left;
        origin.Y += window->Bounds.Top;
    }
    return origin;
}

// Deleting waits until no dispatch runs and no DestroyWindow is under way, because callers further
// up the stack may still use the pointer.
void CollectDestroyed() {
    WindowSystem& sys = System();
    if (sys.DispatchDepth != 0 || !sys.Dying.empty()) return;
    for (Window* window : sys.Graveyard) delete window;
    sys.Graveyard.clear();
}

}  // namespace window_detail

using namespace window_detail;

namespace {

// The answer points into Classes, which a registration changes, so it is for use at once and not
// for keeping.
const ClassRecord* FindClass(std::string_view name) {
    for (const ClassRecord& c : System().Classes)
        if (c.Name == name) return &c;
    return nullptr;
}

int Width(const Rect& r) { return r.Right - r.Left; }
int Height(const Rect& r) { return r.Bottom - r.Top; }

void Erase(std::vector<Window*>& list, const Window* window) {
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

// The window's screen rectangle cut by its ancestors.
Rect VisibleScreenRect(const Window* window) {
    Rect r = WindowScreenRect(window);
    // A child at 50 to 150 across in a parent at 0 to 100 keeps 50 to 100. The Visible flags play
    // no part here.
    for (const Window* p = window->Parent; p; p = p->Parent) r = IntersectRects(r, WindowScreenRect(p));
    return r;
}

// Children are tried from the last to the first, so where siblings overlap the later one in the
// list wins. The right and bottom edges lie outside, and a child is not found where it sticks out
// of its parent.
Window* DeepestAt(Window* window, Point screen) {
    if (!window->Visible) return nullptr;
    Rect r = WindowScreenRect(window);
    if (screen.X < r.Left || screen.X >= r.Right || screen.Y < r.Top || screen.Y >= r.Bottom) return nullptr;
    // A disabled window still covers what is behind it: it is the answer itself, and its children
    // are not searched.
    if (!window->Enabled) return window;
    for (auto it = window->Children.rbegin(); it != window->Children.rend(); ++it)
        if (Window* hit = DeepestAt(*it, screen)) return hit;
    return window;
}

}  // namespace

bool RegisterWindowClass(const WindowClass& windowClass) {
    WindowSystem& sys = System();
    if (windowClass.Name.empty() || !windowClass.Proc) {
        sys.LastError = WindowError::InvalidArgument;
        return false;
    }
    if (FindClass(windowClass.Name)) {
        sys.LastError = WindowError::ClassExists;
        return false;
    }
    sys.Classes.push_back({std::string(windowClass.Name), windowClass.Proc, windowClass.Erases,
                           windowClass.Background});
    return true;
}

// RegisterWindowClass and CreateWindow set this when they fail and leave it alone when they
// succeed, so it tells something only right after a failure.
WindowError LastWindowError() { return System().LastError; }

Window* CreateWindow(const WindowSpec& spec) {
    WindowSystem& sys = System();
    const ClassRecord* windowClass = FindClass(spec.ClassName);
    // The spec's own procedure goes before the class's. With one, the class need not be
    // registered; the window then does not erase and has background 0.
    WindowProc proc = spec.Proc ? spec.Proc : (windowClass ? windowClass->Proc : nullptr);
    if (!proc) {
        sys.LastError = WindowError::ClassNotFound;
        return nullptr;
    }
    if ((spec.Parent && !IsLive(spec.Parent)) || (spec.Owner && !IsLive(spec.Owner))) {
        sys.LastError = WindowError::InvalidArgument;
        return nullptr;
    }
    Window* window = new Window;
    window->ClassName = std::string(spec.ClassName);
    window->Title = std::u16string(spec.Title);
    window->Proc = proc;
    window->Parent = spec.Parent;
    // A child has no owner. An owner is taken up to its top-level window, because DestroyWindow
    // and RaiseWindow look for owners among the top-level windows only.
    window->Owner = spec.Parent ? nullptr : (spec.Owner ? TopLevelOf(spec.Owner) : nullptr);
    window->DefaultPlaced = !spec.Parent && spec.DefaultPlacement;
    window->Bounds = window->DefaultPlaced ? DefaultWindowRect() : spec.Bounds;
    // Reversed bounds shrink to nothing at the left or top edge: Left 50 and Right 30 become 50
    // and 50.
    if (Width(window->Bounds) < 0) window->Bounds.Right = window->Bounds.Left;
    if (Height(window->Bounds) < 0) window->Bounds.Bottom = window->Bounds.Top;
    window->Erases = windowClass && windowClass->Erases;
    window->Background = windowClass ? windowClass->Background : 0;
    window->Id = spec.Id;
    window->Style = spec.Style;
    window->NeverActive = spec.NeverActive;
    window->TakesDrags = spec.TakesDrags;
    window->UserData = spec.UserData;

    // The window joins the live list and the tree before MsgCreate, so that its procedure can
    // already use it, for instance as the parent of its own children.
    sys.Live.push_back(window);
    if (window->Parent) {
        window->Parent->Children.push_back(window);
    } else {
        sys.TopLevels.push_back(window);
        CreateSurface(window);
    }

    if (SendToWindow(window, MsgCreate, 0, reinterpret_cast<intptr_t>(spec.CreateParam)) == -1) {
        // The refused window goes the whole way of destruction, MsgDestroy included. The error is
        // set after that, since handlers running meanwhile may set another.
        DestroyWindow(window);
        sys.LastError = WindowError::CreateRefused;
        return nullptr;
    }
    // The procedure may have destroyed its own window during MsgCreate without answering -1.
    if (!IsLive(window)) {
        sys.LastError = WindowError::CreateRefused;
        return nullptr;
    }
    SendToWindow(window, MsgSize, 0, PackSize(Width(window->Bounds), Height(window->Bounds)));
    // Handling MsgSize or being shown can destroy the window too, so it is asked for again before
    // each further use.
    if (spec.Visible && IsLive(window)) ShowWindow(window, true, !spec.NoActivate);
    return IsLive(window) ? window : nullptr;
}

// Owned windows go first, then the window gets its MsgDestroy, then its children go, and only then
// is it taken out of the tree. The memory stays until CollectDestroyed.
void DestroyWindow(Window* window) {
    WindowSystem& sys = System();
    if (!IsLive(window) || window->Destroyed) return;
    // A handler that destroys its window again while it is going ends here, so the steps below run
    // once.
    if (std::find(sys.Dying.begin(), sys.Dying.end(), window) != sys.Dying.end()) return;
    sys.Dying.push_back(window);

    // Collected first, because each destruction changes TopLevels. One that has gone by its turn
    // is turned away by the IsLive test.
    std::vector<Window*> owned;
    for (Window* top : sys.TopLevels)
        if (top->Owner == window) owned.push_back(top);
    for (Window* w : owned) DestroyWindow(w);

    // Noted now, because the calls below can change Active before it is needed at the end.
    bool wasActive = sys.Active && IsWithin(sys.Active, window);
    // An active window that goes away is deactivated first, as one that
    // loses the front is: the program's deactivation handling (pause, save)
    // runs on every way out, the close button included.
    DeactivateLeaving(window);
    ForgetActivation(window);
    SendToWindow(window, MsgDestroy);  // the procedure still sees a live window
    // A copy, because each child erases itself from the parent's list as it goes.
    std::vector<Window*> children = window->Children;
    for (Window* child : children) DestroyWindow(child);

    // This has to come before the window leaves Live: after that it counts as invisible and its
    // screen rectangle is empty.
    if (IsEffectivelyVisible(window)) MarkScreenDirty(VisibleScreenRect(window));
    if (window->Parent) {
        Erase(window->Parent->Children, window);
    } else {
        Erase(sys.TopLevels, window);
    }
    KillTimersFor(window);
    DropMessagesFor(window);
    ReleaseSurface(window);
    ForgetActivation(window);  // in case its MsgDestroy handling took focus again
    window->Destroyed = true;
    Erase(sys.Live, window);
    if (sys.LastFoundLive == window) sys.LastFoundLive = nullptr;
    Erase(sys.Dying, window);
    sys.Graveyard.push_back(window);
    if (wasActive && !window->Parent) ActivateNextAfter(window);
    // A nested call finds the outer window still in Dying and frees nothing; the outermost one
    // frees them all, unless a dispatch is running.
    CollectDestroyed();
}

bool IsWindow(const Window* window) { return IsLive(window) && !window->Destroyed; }

bool SetWindowTitle(Window* window, std::u16string_view title) {
    if (!IsWindow(window)) return false;
    window->Title = std::u16string(title);
    return true;
}

Window* TopLevelOf(Window* window) {
    if (!IsLive(window)) return nullptr;
    while (window->Parent) window = window->Parent;
    return window;
}

// Searched from the front window back, so of several matches the frontmost is the answer.
Window* FindTopLevelWindow(std::string_view className, std::u16string_view title) {
    const auto& tops = System().TopLevels;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (!(*it)->Destroyed && (*it)->ClassName == className && (*it)->Title == title) return *it;
    return nullptr;
}

// Looks at direct children only; when an id occurs twice, the first in the list wins.
Window* ChildById(Window* parent, int id) {
    if (!IsWindow(parent)) return nullptr;
    for (Window* child : parent->Children)
        if (child->Id == id) return child;
    return nullptr;
}

// This is the list itself, back to front. Creating, raising or destroying a window changes it, so
// a loop that does so needs a copy.
const std::vector<Window*>& TopLevelWindows() { return System().TopLevels; }

Rect WindowScreenRect(const Window* window) {
    if (!IsLive(window)) return Rect{0, 0, 0, 0};
    Point origin = ScreenOrigin(window);
    return Rect{origin.X, origin.Y, origin.X + Width(window->Bounds), origin.Y + Height(window->Bounds)};
}

Rect ClientRect(const Window* window) {
    if (!IsLive(window)) return Rect{0, 0, 0, 0};
    return Rect{0, 0, Width(window->Bounds), Height(window->Bounds)};
}

// The window is not checked here: null leaves the point as it is, and another pointer must be to a
// window not yet deleted.
Point ScreenToClient(const Window* window, Point screen) {
    Point origin = ScreenOrigin(window);
    return Point{screen.X - origin.X, screen.Y - origin.Y};
}

Point ClientToScreen(const Window* window, Point client) {
    Point origin = ScreenOrigin(window);
    return Point{client.X + origin.X, client.Y + origin.Y};
}

Rect DefaultWindowRect() {
    Size screen = System().Screen;
    // On a screen too low for both bars the rectangle gets height zero instead of a negative one.
    int bottom = std::max(NavigationBarHeight, screen.Height - MenuBarHeight);
    return Rect{0, NavigationBarHeight, screen.Width, bottom};
}

bool MoveWindow(Window* window, const Rect& bounds) {
    if (!IsWindow(window)) return false;
    Rect next = bounds;
    if (Width(next) < 0) next.Right = next.Left;
    if (Height(next) < 0) next.Bottom = next.Top;
    bool visible = IsEffectivelyVisible(window);
    // The old place is marked before the bounds change and the new one after, so both are put on
    // the screen again.
    if (visible) MarkScreenDirty(VisibleScreenRect(window));
    bool resized = Width(next) != Width(window->Bounds) || Height(next) != Height(window->Bounds);
    window->Bounds = next;
    if (resized && !window->Parent) ResizeSurface(window);
    FollowMovedWindow(window);
    if (visible) MarkScreenDirty(VisibleScreenRect(window));
    // A top-level window that only moves needs no redrawing, as its surface keeps the pixels. From
    // 0 to 100 across to 10 to 110 is such a move; to 10 to 120 is a resize.
    if (resized) {
        InvalidateWindow(window);
        SendToWindow(window, MsgSize, 0, PackSize(Width(next), Height(next)));
    } else if (window->Parent && visible) {
        // A child's pixels live in its parent's surface: it must redraw there.
        InvalidateWindow(window);
    }
    return true;
}

// Answers whether the window was visible before, not whether the call worked.
bool ShowWindow(Window* window, bool show, bool activate) {
    if (!IsWindow(window)) return false;
    bool was = window->Visible;
    if (was == show) {
        if (show && activate && !window->Parent && window->Enabled) ActivateWindow(window);
        return was;
    }
    window->Visible = show;
    if (show) {
        InvalidateWindow(window);
        if (IsEffectivelyVisible(window)) MarkScreenDirty(VisibleScreenRect(window));
        if (!window->Parent && activate && window->Enabled) ActivateWindow(window);
    } else {
        // Not asked whether it is visible, as the flag is already off and the answer would be no.
        // Hiding a child also makes the parent redraw the area it covered.
        MarkScreenDirty(VisibleScreenRect(window));
        if (window->Parent) InvalidateArea(window->Parent, window->Bounds);
        WindowSystem& sys = System();
        // Focus and capture must not stay inside a hidden branch, be it on the window itself or on
        // a descendant.
        if (sys.Focus && IsWithin(sys.Focus, window)) FocusWindow(nullptr);
        if (sys.Capture && IsWithin(sys.Capture, window)) ReleaseStylus();
        if (!window->Parent && sys.Active == window) {
            DeactivateLeaving(window);
            ActivateNextAfter(window);
        }
    }
    return was;
}

bool IsEffectivelyVisible(const Window* window) {
    if (!IsLive(window)) return false;
    for (; window; window = window->Parent)
        if (!window->Visible) return false;
    return true;
}

bool EnableWindow(Window* window, bool enable) {
    if (!IsWindow(window)) return false;
    bool wasDisabled = !window->Enabled;
    // Nothing to change: enabling an enabled window compares false with true, disabling a disabled
    // one true with false. Both return here and send no message.
    if (wasDisabled != enable) return wasDisabled;
    if (!enable) {
        // As the handheld did: a window being disabled first cancels what it
        // was in the middle of.
        SendToWindow(window, MsgCancelMode);
        // Handling MsgCancelMode may have destroyed the window.
        if (!IsWindow(window)) return wasDisabled;
        window->Enabled = false;
        WindowSystem& sys = System();
        if (sys.Focus && IsWithin(sys.Focus, window)) FocusWindow(nullptr);
        if (sys.Capture && IsWithin(sys.Capture, window)) ReleaseStylus();
    } else {
        window->Enabled = true;
    }
    SendToWindow(window, MsgEnable, enable ? 1 : 0);
    // A dialog that went while its owner was still disabled left nothing
    // active; the owner coming back takes the activation.
    WindowSystem& sys = System();
    if (enable && IsWindow(window) && !window->Parent && window->Visible && !sys.Active && sys.ProgramActive)
        ActivateWindow(window);
    return wasDisabled;
}

// With A, B owned by A, and C from back to front, raising A gives C, A, B; raising B gives A, C,
// B, as an owner does not follow what it owns. A child raises its top-level window.
void RaiseWindow(Window* window) {
    if (!IsWindow(window)) return;
    Window* top = TopLevelOf(window);
    auto& tops = System().TopLevels;
    // The window, then everything it owns (and they own), keep their order.
    std::vector<Window*> moving;
    for (Window* w : tops) {
        for (Window* o = w; o; o = o->Owner) {
            if (o == top) {
                moving.push_back(w);
                break;
            }
        }
    }
    std::vector<Window*> order;
    for (Window* w : tops)
        if (std::find(moving.begin(), moving.end(), w) == moving.end()) order.push_back(w);
    order.insert(order.end(), moving.begin(), moving.end());
    // An unchanged order marks nothing. Otherwise only the raised windows are marked, since the
    // others can only become more covered.
    if (order != tops) {
        tops = order;
        for (Window* w : moving)
            if (w->Visible) MarkScreenDirty(WindowScreenRect(w));
    }
}

// The top-level window's flag decides, whichever child is hit; the child's own flag is not read.
bool WindowTakesDragsAt(Point screen) {
    Window* hit = WindowAtScreenPoint(screen);
    return hit != nullptr && TopLevelOf(hit)->TakesDrags;
}

// The answer can be a disabled window, which DeepestAt does not look through.
Window* WindowAtScreenPoint(Point screen) {
    const auto& tops = System().TopLevels;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (Window* hit = DeepestAt(*it, screen)) return hit;
    return nullptr;
}

Size ScreenSize() { return System().Screen; }

// Deletes at once, without MsgDestroy and whatever dispatch is running, so it must not be called
// from a window procedure.
void ResetWindowSystem() {
    WindowSystem& sys = System();
    ResetPaint();
    ResetTimers();
    ResetMessages();
    // Live holds children as well as top-level windows, so no walk down the tree is needed.
    for (Window* window : sys.Live) {
        ReleaseSurface(window);
        delete window;
    }
    for (Window* window : sys.Graveyard) delete window;
    // The registered classes go too and have to be registered again before windows can be created
    // by class.
    sys = WindowSystem{};
    ResizeScreen(sys.Screen);
}

}  // namespace platform
