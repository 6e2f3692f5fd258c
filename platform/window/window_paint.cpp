// Window painting: update areas and paint messages, window and paint
// contexts on the backing surfaces, and composing the screen from them.
#include "platform/window/window_paint.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/system/clock.h"
#include "platform/window/message.h"
#include "platform/window/window_internal.h"

namespace platform {
namespace {

struct ContextRecord {
    DrawContext* Context;
    Window* Owner;
    Bitmap* Target;
};

struct PaintState {
    std::vector<ContextRecord> Outstanding;
    std::vector<Bitmap*> Retired;  // old surfaces still drawn on by an outstanding context
    Bitmap* Screen = nullptr;
    Rect Dirty{0, 0, 0, 0};
};

PaintState& State() {
    static PaintState state;
    return state;
}

Rect UnionRects(const Rect& a, const Rect& b) {
    if (RectIsEmpty(a)) return b;
    if (RectIsEmpty(b)) return a;
    return Rect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom)};
}

Rect Offset(const Rect& r, int dx, int dy) { return Rect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

bool TargetInUse(const Bitmap* bitmap) {
    for (const ContextRecord& c : State().Outstanding)
        if (c.Target == bitmap) return true;
    return false;
}

void RetireOrRelease(Bitmap* bitmap) {
    if (!bitmap) return;
    if (TargetInUse(bitmap)) {
        State().Retired.push_back(bitmap);
    } else {
        ReleaseBitmap(bitmap);
    }
}

void ReleaseUnusedRetired() {
    auto& retired = State().Retired;
    for (auto it = retired.begin(); it != retired.end();) {
        if (TargetInUse(*it)) {
            ++it;
        } else {
            ReleaseBitmap(*it);
            it = retired.erase(it);
        }
    }
}

// The part of the window's top-level surface it may draw on, in that
// surface's coordinates, and where its client origin lies there.
bool Placement(Window* window, Point& origin, Rect& bounds) {
    Window* top = TopLevelOf(window);
    if (!top || !top->Surface) return false;
    Point windowOrigin = window_detail::ScreenOrigin(window);
    Point topOrigin = window_detail::ScreenOrigin(top);
    origin = Point{windowOrigin.X - topOrigin.X, windowOrigin.Y - topOrigin.Y};
    bounds = Offset(ClientRect(window), origin.X, origin.Y);
    for (Window* p = window->Parent; p; p = p->Parent) {
        Point po = window_detail::ScreenOrigin(p);
        bounds = IntersectRects(bounds, Offset(ClientRect(p), po.X - topOrigin.X, po.Y - topOrigin.Y));
    }
    return true;
}

DrawContext* OpenContext(Window* window) {
    Point origin{0, 0};
    Rect bounds{0, 0, 0, 0};
    if (!Placement(window, origin, bounds)) return nullptr;
    Bitmap* target = TopLevelOf(window)->Surface;
    DrawContext* dc = CreateContextOn(target, origin, bounds);
    if (dc) State().Outstanding.push_back(ContextRecord{dc, window, target});
    return dc;
}

bool CloseContext(Window* window, DrawContext* dc) {
    auto& outstanding = State().Outstanding;
    for (auto it = outstanding.begin(); it != outstanding.end(); ++it) {
        if (it->Context != dc || it->Owner != window) continue;
        if (IsWindow(window) && IsEffectivelyVisible(window)) window_detail::MarkScreenDirty(WindowScreenRect(window));
        outstanding.erase(it);
        ReleaseContext(dc);
        ReleaseUnusedRetired();
        return true;
    }
    return false;
}

Window* FindNeedingPaint(Window* window) {
    if (!window->Visible || window->Destroyed) return nullptr;
    if (window->NeedsPaint) return window;
    for (Window* child : window->Children)
        if (Window* found = FindNeedingPaint(child)) return found;
    return nullptr;
}

void PaintNow(Window* window) {
    if (!IsWindow(window) || !window->Visible) return;
    if (window->NeedsPaint) DispatchToWindow(Message{window, MsgPaint, 0, 0, TickCount()});
    if (!IsWindow(window)) return;
    std::vector<Window*> children = window->Children;
    for (Window* child : children) PaintNow(child);
}

}  // namespace

namespace window_detail {

void CreateSurface(Window* window) {
    Rect r = ClientRect(window);
    window->Surface = CreateColourBitmap(r.Right, r.Bottom);
}

void ResizeSurface(Window* window) {
    RetireOrRelease(window->Surface);
    CreateSurface(window);
}

void ReleaseSurface(Window* window) {
    RetireOrRelease(window->Surface);
    window->Surface = nullptr;
}

void MarkScreenDirty(const Rect& screenArea) {
    Size screen = ScreenSize();
    Rect area = IntersectRects(screenArea, Rect{0, 0, screen.Width, screen.Height});
    if (RectIsEmpty(area)) return;
    State().Dirty = UnionRects(State().Dirty, area);
}

void FollowMovedWindow(Window* window) {
    for (ContextRecord& c : State().Outstanding) {
        if (!IsWindow(c.Owner) || !IsWithin(c.Owner, window)) continue;
        Point origin{0, 0};
        Rect bounds{0, 0, 0, 0};
        if (Placement(c.Owner, origin, bounds) && TopLevelOf(c.Owner)->Surface == c.Target)
            SetContextPlacement(c.Context, origin, bounds);
    }
}

bool TakePaintMessage(Message& out) {
    for (Window* top : System().TopLevels) {
        if (Window* window = FindNeedingPaint(top)) {
            out = Message{window, MsgPaint, 0, 0, TickCount()};
            return true;
        }
    }
    return false;
}

void ResizeScreen(Size size) {
    PaintState& state = State();
    System().Screen = size;
    ReleaseBitmap(state.Screen);
    state.Screen = nullptr;
    state.Dirty = Rect{0, 0, size.Width, size.Height};
}

void ResetPaint() {
    PaintState& state = State();
    for (ContextRecord& c : state.Outstanding) ReleaseContext(c.Context);
    state.Outstanding.clear();
    for (Bitmap* b : state.Retired) ReleaseBitmap(b);
    state.Retired.clear();
    ReleaseBitmap(state.Screen);
    state.Screen = nullptr;
    Size screen = ScreenSize();
    state.Dirty = Rect{0, 0, screen.Width, screen.Height};
}

}  // namespace window_detail

void InvalidateWindow(Window* window, bool erase) { InvalidateArea(window, ClientRect(window), erase); }

void InvalidateArea(Window* window, const Rect& area, bool erase) {
    if (!IsWindow(window)) return;
    Rect r = IntersectRects(area, ClientRect(window));
    if (RectIsEmpty(r)) return;
    window->UpdateArea = window->NeedsPaint ? UnionRects(window->UpdateArea, r) : r;
    window->NeedsPaint = true;
    window->NeedsErase = window->NeedsErase || erase;
    ++window->InvalidationSerial;
    for (Window* child : window->Children) {
        if (!child->Visible) continue;
        InvalidateArea(child, Offset(r, -child->Bounds.Left, -child->Bounds.Top), erase);
    }
}

void ValidateWindow(Window* window) {
    if (!IsWindow(window)) return;
    window->NeedsPaint = false;
    window->NeedsErase = false;
    window->UpdateArea = Rect{0, 0, 0, 0};
}

void UpdateWindowNow(Window* window) { PaintNow(window); }

PaintSession BeginPaint(Window* window) {
    PaintSession session;
    if (!IsWindow(window)) return session;
    session.Area = window->NeedsPaint ? window->UpdateArea : Rect{0, 0, 0, 0};
    bool erase = window->NeedsErase && window->Erases;
    ValidateWindow(window);
    session.Context = OpenContext(window);
    if (!session.Context) return session;
    IntersectClipRect(session.Context, session.Area);
    if (erase && !RectIsEmpty(session.Area)) {
        if (Brush* brush = CreateSolidBrush(window->Background)) {
            FillRectangle(session.Context, session.Area, brush);
            ReleaseBrush(brush);
            session.Erased = true;
        }
    }
    return session;
}

void EndPaint(Window* window, PaintSession& session) {
    if (session.Context) CloseContext(window, session.Context);
    session.Context = nullptr;
}

DrawContext* GetWindowContext(Window* window) {
    if (!IsWindow(window)) return nullptr;
    return OpenContext(window);
}

bool ReleaseWindowContext(Window* window, DrawContext* dc) {
    if (!dc) return false;
    return CloseContext(window, dc);
}

int OutstandingWindowContexts() { return static_cast<int>(State().Outstanding.size()); }

Colour WindowPixel(const Window* window, int x, int y) {
    Window* w = const_cast<Window*>(window);
    Point origin{0, 0};
    Rect bounds{0, 0, 0, 0};
    if (!IsWindow(w) || !Placement(w, origin, bounds)) return InvalidColour;
    int sx = origin.X + x;
    int sy = origin.Y + y;
    if (sx < bounds.Left || sx >= bounds.Right || sy < bounds.Top || sy >= bounds.Bottom) return InvalidColour;
    return BitmapPixel(TopLevelOf(w)->Surface, sx, sy);
}

Bitmap* ScreenBitmap() {
    PaintState& state = State();
    if (!state.Screen) {
        Size screen = ScreenSize();
        state.Screen = CreateColourBitmap(screen.Width, screen.Height);
        state.Dirty = Rect{0, 0, screen.Width, screen.Height};
    }
    return state.Screen;
}

Rect ScreenDirtyArea() { return State().Dirty; }

bool PresentIfDirty() {
    PaintState& state = State();
    // A handler still holding a context (waiting in a dialog) has drawn
    // things the screen must show meanwhile.
    for (const ContextRecord& c : state.Outstanding)
        if (IsWindow(c.Owner) && IsEffectivelyVisible(c.Owner)) window_detail::MarkScreenDirty(WindowScreenRect(c.Owner));
    Bitmap* screenBitmap = ScreenBitmap();
    if (RectIsEmpty(state.Dirty) || !screenBitmap) return false;
    Rect dirty = state.Dirty;
    PixelRows screen = ColourPixels(screenBitmap);
    if (!screen.Pixels) return false;
    for (int y = dirty.Top; y < dirty.Bottom; ++y)
        std::fill_n(screen.Pixels + y * screen.Stride + dirty.Left, dirty.Right - dirty.Left, Colour{0});
    for (Window* top : window_detail::System().TopLevels) {
        if (!top->Visible || !top->Surface) continue;
        Rect r = IntersectRects(WindowScreenRect(top), dirty);
        if (RectIsEmpty(r)) continue;
        PixelRows source = ColourPixels(top->Surface);
        if (!source.Pixels) continue;
        for (int y = r.Top; y < r.Bottom; ++y) {
            const Colour* from = source.Pixels + (y - top->Bounds.Top) * source.Stride + (r.Left - top->Bounds.Left);
            std::memcpy(screen.Pixels + y * screen.Stride + r.Left, from, sizeof(Colour) * (r.Right - r.Left));
        }
    }
    state.Dirty = Rect{0, 0, 0, 0};
    const Backend& backend = CurrentBackend();
    if (backend.Present) backend.Present(screen, dirty);
    return true;
}

}  // namespace platform
