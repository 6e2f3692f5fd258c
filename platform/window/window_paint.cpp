// Window painting: update areas and paint messages, window and paint
// contexts on the backing surfaces, and composing the screen from them.
#include "platform/window/window_paint.h"

#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "platform/draw/gfx_draw.h"
#include "platform/system/clock.h"
#include "platform/message/message.h"
#include "platform/window/window_internal.h"

namespace platform {
namespace {

// Target is the surface as it was when the context was opened. After a resize it differs from the
// top-level window's current Surface, and that difference marks the context as drawing on a
// retired one. Owner is the window the context was opened for, not its Window::Owner.
struct ContextRecord {
    DrawContext* Context;
    Window* Owner;
    Bitmap* Target;
};

// Which top-level windows there are, where, shown or not, on which surfaces.
struct ArrangedWindow {
    const Window* Top;
    const Bitmap* Surface;
    bool Visible;
    Rect Bounds;
};
struct Arrangement {
    static constexpr int Room = 16;
    const Colour* Screen = nullptr;
    int Count = -1;  // -1: nothing known
    ArrangedWindow Tops[Room];
};

bool SameArrangement(const Arrangement& a, const Arrangement& b) {
    if (a.Screen != b.Screen || a.Count != b.Count || a.Count < 0) return false;
    for (int i = 0; i < a.Count; ++i) {
        const ArrangedWindow& x = a.Tops[i];
        const ArrangedWindow& y = b.Tops[i];
        if (x.Top != y.Top || x.Surface != y.Surface || x.Visible != y.Visible || !RectsEqual(x.Bounds, y.Bounds))
            return false;
    }
    return true;
}

struct PaintState {
    std::vector<ContextRecord> Outstanding;
    std::vector<Bitmap*> Retired;  // old surfaces still drawn on by an outstanding context
    Bitmap* Screen = nullptr;
    DirtyRects Dirty;
    Arrangement LastArranged;  // of the top-level windows, when RestackSurfaces last decided
    bool MaybeNeedsPaint = true;  // false: no window was invalidated since a search found none
};

PaintState& State() {
    static PaintState state;
    return state;
}

Rect Offset(const Rect& r, int dx, int dy) { return Rect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

bool TargetInUse(const Bitmap* bitmap) {
    for (const ContextRecord& c : State().Outstanding)
        if (c.Target == bitmap) return true;
    return false;
}

// A handler can resize its window while it holds a context. The old bitmap must then outlive the
// call, or the context would draw on freed memory; CloseContext frees it later through
// ReleaseUnusedRetired.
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
    // For a top-level window at (0, 26) and a 100 by 50 child at (10, 20) in it, the child's
    // screen origin is (10, 46), so origin becomes (10, 20) and bounds (10, 20)-(110, 70). The
    // screen position of the top-level window cancels out.
    Window* top = TopLevelOf(window);
    if (!top || !top->Surface) return false;
    Point windowOrigin = window_detail::ScreenOrigin(window);
    Point topOrigin = window_detail::ScreenOrigin(top);
    origin = Point{windowOrigin.X - topOrigin.X, windowOrigin.Y - topOrigin.Y};
    bounds = Offset(ClientRect(window), origin.X, origin.Y);
    // Each ancestor cuts the area further, so a child reaching past its parent's edge cannot draw
    // there. With an 80 wide parent, the right edge of 110 above becomes 80.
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
    // The record is what keeps the target alive through TargetInUse, so each context opened here
    // has to end in CloseContext or ResetPaint.
    if (dc) State().Outstanding.push_back(ContextRecord{dc, window, target});
    return dc;
}

// What the context has drawn since it was last asked becomes part of the
// screen to compose, where its window shows.
void MarkDrawnDirty(const ContextRecord& c) {
    DirtyRects drawn = TakeDrawnArea(c.Context);
    if (drawn.Empty() || !IsWindow(c.Owner) || !IsEffectivelyVisible(c.Owner)) return;
    Window* top = TopLevelOf(c.Owner);
    if (!top || top->Surface != c.Target) return;  // a retired surface is never shown
    Point origin = window_detail::ScreenOrigin(top);
    DirtyRects& dirty = State().Dirty;
    if (dirty.Empty()) {
        // The first drawing since the last present (most frames have one):
        // its parts are the screen's, moved and cut, with nothing to join.
        const Size screen = ScreenSize();
        for (int i = 0; i < drawn.Count; ++i) {
            const Rect part = IntersectRects(Offset(drawn.Parts[i], origin.X, origin.Y), Rect{0, 0, screen.Width, screen.Height});
            if (!RectIsEmpty(part)) dirty.Parts[dirty.Count++] = part;
        }
        return;
    }
    for (int i = 0; i < drawn.Count; ++i) window_detail::MarkScreenDirty(Offset(drawn.Parts[i], origin.X, origin.Y));
}

// Window and context must both match a record, else nothing is released. The drawn area is read
// while the context still exists, and the record is erased before ReleaseUnusedRetired, which
// would otherwise still count its target as in use.
bool CloseContext(Window* window, DrawContext* dc) {
    auto& outstanding = State().Outstanding;
    for (auto it = outstanding.begin(); it != outstanding.end(); ++it) {
        if (it->Context != dc || it->Owner != window) continue;
        MarkDrawnDirty(*it);
        outstanding.erase(it);
        ReleaseContext(dc);
        ReleaseUnusedRetired();
        return true;
    }
    return false;
}

// A parent is found before its children, so its painting does not land on top of theirs. A hidden
// window hides its whole subtree from the search.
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
    // Copied because paint handlers may create or destroy children, which would upset a loop over
    // the live list; the recursive call skips those that are dead by then.
    std::vector<Window*> children = window->Children;
    for (Window* child : children) PaintNow(child);
}

// The parts of a rectangle not yet covered, in a fixed list (composing runs
// every frame); Overflowed when a cut would need more room than it has.
struct Uncovered {
    static constexpr int Room = 16;
    Rect Parts[Room];
    int Count = 0;
    bool Overflowed = false;

    void Add(const Rect& r) {
        if (RectIsEmpty(r)) return;
        if (Count == Room) {
            Overflowed = true;
            return;
        }
        Parts[Count++] = r;
    }
    // Takes `cover` out of every part: what is left of each is at most four
    // bands around it.
    void Remove(const Rect& cover) {
        // The cut is built in a separate list, so Parts is still whole if the room runs out.
        Uncovered left;
        for (int i = 0; i < Count; ++i) {
            const Rect& p = Parts[i];
            Rect c = IntersectRects(p, cover);
            if (RectIsEmpty(c)) {
                left.Add(p);
                continue;
            }
            // Taking (0, 26)-(240, 294) out of (0, 0)-(240, 320) leaves (0, 0)-(240, 26) above and
            // (0, 294)-(240, 320) below. The side bands have no width here and Add drops them.
            // They span only the height of the cut, so the four bands do not overlap.
            left.Add(Rect{p.Left, p.Top, p.Right, c.Top});
            left.Add(Rect{p.Left, c.Bottom, p.Right, p.Bottom});
            left.Add(Rect{p.Left, c.Top, c.Left, c.Bottom});
            left.Add(Rect{c.Right, c.Top, p.Right, c.Bottom});
        }
        // The parts stay as they were before this cut. They then cover more than the bare area,
        // which is harmless because the windows are copied over the black afterwards.
        if (left.Overflowed) {
            Overflowed = true;
            return;
        }
        *this = left;
    }
};

// A visible top-level window that no other visible one overlaps, wholly on
// the screen, draws straight on the screen's pixels: its surface is a view
// of them, so composing has nothing to copy for it (most frames change only
// the main window). Decided again before every compose; a window that stops
// qualifying takes its pixels back into its own buffer first.
bool MayDrawOnScreen(const Window* window, const Rect& screenBox) {
    if (!window->Visible || window->Destroyed || !window->Surface) return false;
    const Rect r = window->Bounds;
    if (!RectsEqual(IntersectRects(r, screenBox), r) || RectIsEmpty(r)) return false;
    for (const Window* other : window_detail::System().TopLevels) {
        if (other == window || !other->Visible || !other->Surface) continue;
        if (!RectIsEmpty(IntersectRects(other->Bounds, r))) return false;
    }
    return true;
}

Colour* ScreenPixelAt(const PixelRows& screen, int x, int y) {
    return screen.Pixels + static_cast<ptrdiff_t>(y) * screen.Stride + x;
}

void TakeOffScreen(Window* window) {
    if (!window->Surface || !BitmapShowsElsewhere(window->Surface)) return;
    const PixelRows shown = ColourPixels(window->Surface);
    ShowBitmapOnItsOwn(window->Surface);
    const PixelRows own = ColourPixels(window->Surface);
    CopyPixelRows(own.Pixels, own.Stride, shown.Pixels, shown.Stride, own.Width, own.Height);
    window->SurfaceOnScreen = Rect{0, 0, 0, 0};
}

void PutOnScreen(Window* window, const PixelRows& screen) {
    const Rect r = window->Bounds;
    const PixelRows own = ColourPixels(window->Surface);
    Colour* at = ScreenPixelAt(screen, r.Left, r.Top);
    CopyPixelRows(at, screen.Stride, own.Pixels, own.Stride, own.Width, own.Height);
    ShowBitmapOn(window->Surface, at, screen.Stride);
    window->SurfaceOnScreen = r;
}

void TakeAllOffScreen() {
    for (Window* top : window_detail::System().TopLevels) TakeOffScreen(top);
    State().LastArranged = Arrangement{};
}

// Before composing: every window that may draw on the screen does so, at
// its present place; the others draw on their own buffers. All leave before
// any arrives, so no window's pixels are overwritten before they are taken.
void RestackSurfaces(const PixelRows& screen) {
    const Rect box{0, 0, screen.Width, screen.Height};
    const std::vector<Window*>& tops = window_detail::System().TopLevels;
    // Most frames move, show and hide nothing: the same windows, places and
    // surfaces on the same screen as last time need no decision.
    PaintState& state = State();
    Arrangement now;
    now.Screen = screen.Pixels;
    now.Count = 0;
    for (const Window* top : tops) {
        if (now.Count == Arrangement::Room) {
            now.Count = -1;  // too many to remember: decide every time
            break;
        }
        now.Tops[now.Count++] = ArrangedWindow{top, top->Surface, top->Visible, top->Bounds};
    }
    if (now.Count >= 0 && SameArrangement(now, state.LastArranged)) return;
    state.LastArranged = now;
    bool anyChange = false;
    for (Window* top : tops) {
        const bool on = top->Surface && BitmapShowsElsewhere(top->Surface);
        const bool want = MayDrawOnScreen(top, box);
        if (on && (!want || !RectsEqual(top->SurfaceOnScreen, top->Bounds))) {
            TakeOffScreen(top);
            anyChange = true;
        } else if (!on && want) {
            anyChange = true;
        }
    }
    if (!anyChange) return;
    for (Window* top : tops)
        if (top->Surface && !BitmapShowsElsewhere(top->Surface) && MayDrawOnScreen(top, box)) PutOnScreen(top, screen);
}

// Does no clipping of its own: the rectangle must lie on the screen, which MarkScreenDirty ensures
// by cutting areas before they are stored.
void FillScreenBlack(const PixelRows& screen, const Rect& r) {
    for (int y = r.Top; y < r.Bottom; ++y)
        std::fill_n(screen.Pixels + y * screen.Stride + r.Left, r.Right - r.Left, Colour{0});
}

// Copies the visible top-level windows' surfaces into `dirty` of the screen,
// bottom to top. Windows are opaque: composing starts at the topmost window
// that covers all of `dirty` (those under it would only be overdrawn), and
// only what no window covers is cleared to black. (A top-level window's
// bounds are its place on the screen.)
void ComposeScreen(const PixelRows& screen, const Rect& dirty) {
    const std::vector<Window*>& tops = window_detail::System().TopLevels;
    size_t first = tops.size();
    for (size_t i = tops.size(); i-- > 0;) {
        Window* top = tops[i];
        if (!top->Visible || !top->Surface) continue;
        if (RectsEqual(IntersectRects(top->Bounds, dirty), dirty)) {
            first = i;
            break;
        }
    }
    // A window drawing straight on the screen has put its pixels there, and
    // nothing lies over it.
    if (first < tops.size() && BitmapShowsElsewhere(tops[first]->Surface)) return;
    if (first == tops.size()) {
        first = 0;
        Uncovered bare;
        bare.Add(dirty);
        for (Window* top : tops)
            if (top->Visible && top->Surface) bare.Remove(top->Bounds);
        if (bare.Overflowed) {
            FillScreenBlack(screen, dirty);
        } else {
            for (int i = 0; i < bare.Count; ++i) FillScreenBlack(screen, bare.Parts[i]);
        }
    }
    for (size_t i = first; i < tops.size(); ++i) {
        Window* top = tops[i];
        if (!top->Visible || !top->Surface || BitmapShowsElsewhere(top->Surface)) continue;
        Rect r = IntersectRects(top->Bounds, dirty);
        if (RectIsEmpty(r)) continue;
        PixelRows source = ColourPixels(top->Surface);
        if (!source.Pixels) continue;
        const Colour* from = source.Pixels + static_cast<ptrdiff_t>(r.Top - top->Bounds.Top) * source.Stride +
                             (r.Left - top->Bounds.Left);
        Colour* to = screen.Pixels + static_cast<ptrdiff_t>(r.Top) * screen.Stride + r.Left;
        CopyPixelRows(to, screen.Stride, from, source.Stride, r.Right - r.Left, r.Bottom - r.Top);
    }
}

}  // namespace

namespace window_detail {

// Overwrites Surface without releasing it, so an existing one has to go through RetireOrRelease
// first, as in ResizeSurface. The client area starts at (0, 0), so Right and Bottom are the width
// and height.
void CreateSurface(Window* window) {
    Rect r = ClientRect(window);
    window->Surface = CreateColourBitmap(r.Right, r.Bottom);
}

void ResizeSurface(Window* window) {
    TakeOffScreen(window);
    RetireOrRelease(window->Surface);
    CreateSurface(window);
}

void ReleaseSurface(Window* window) {
    TakeOffScreen(window);
    RetireOrRelease(window->Surface);
    window->Surface = nullptr;
}

void MarkScreenDirty(const Rect& screenArea) {
    Size screen = ScreenSize();
    Rect area = IntersectRects(screenArea, Rect{0, 0, screen.Width, screen.Height});
    State().Dirty.Add(area);
}

// Open contexts store their origin and clip bounds, which go stale when a window moves within its
// top-level window. Those on a retired surface keep their old placement, since the new one
// describes another bitmap.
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
    PaintState& state = State();
    if (!state.MaybeNeedsPaint) return false;  // asked at every message: most times nothing was invalidated
    for (Window* top : System().TopLevels) {
        if (Window* window = FindNeedingPaint(top)) {
            out = Message{window, MsgPaint, 0, 0, TickCount()};
            return true;
        }
    }
    state.MaybeNeedsPaint = false;
    return false;
}

void ResizeScreen(Size size) {
    PaintState& state = State();
    TakeAllOffScreen();
    System().Screen = size;
    ReleaseBitmap(state.Screen);
    state.Screen = nullptr;
    state.Dirty.Clear();
    state.Dirty.Add(Rect{0, 0, size.Width, size.Height});
}

void ResetPaint() {
    PaintState& state = State();
    for (ContextRecord& c : state.Outstanding) ReleaseContext(c.Context);
    state.Outstanding.clear();
    for (Bitmap* b : state.Retired) ReleaseBitmap(b);
    state.Retired.clear();
    state.MaybeNeedsPaint = true;
    TakeAllOffScreen();
    ReleaseBitmap(state.Screen);
    state.Screen = nullptr;
    Size screen = ScreenSize();
    state.Dirty.Clear();
    state.Dirty.Add(Rect{0, 0, screen.Width, screen.Height});
}

}  // namespace window_detail

void InvalidateWindow(Window* window, bool erase) { InvalidateArea(window, ClientRect(window), erase); }

void InvalidateArea(Window* window, const Rect& area, bool erase) {
    if (!IsWindow(window)) return;
    Rect r = IntersectRects(area, ClientRect(window));
    if (RectIsEmpty(r)) return;
    window->UpdateArea = window->NeedsPaint ? UnionRects(window->UpdateArea, r) : r;
    window->NeedsPaint = true;
    State().MaybeNeedsPaint = true;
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
    // Area and erase flag are read before ValidateWindow resets them. Validating before any
    // drawing means that an invalidation made during the paint counts as a new request and is not
    // lost at EndPaint.
    session.Area = window->NeedsPaint ? window->UpdateArea : Rect{0, 0, 0, 0};
    bool erase = window->NeedsErase && window->Erases;
    ValidateWindow(window);
    session.Context = OpenContext(window);
    if (!session.Context) return session;
    // Without a pending paint the area is empty, so the clip lets nothing through.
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
    // Cleared so that a second EndPaint on the same session does nothing.
    session.Context = nullptr;
}

// Unlike BeginPaint, this neither clips to the update area nor validates the window, so a pending
// paint stays pending.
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
    // The cast only satisfies Placement's signature; the window is not changed. Bounds are
    // half-open and include the ancestors' clipping, so a point cut off by a parent gives
    // InvalidColour.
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
        // A new bitmap holds nothing composed yet, so the whole screen replaces whatever areas
        // were gathered.
        state.Dirty.Clear();
        state.Dirty.Add(Rect{0, 0, screen.Width, screen.Height});
    }
    return state.Screen;
}

Rect ScreenDirtyArea() { return State().Dirty.Bounds(); }

bool PresentIfDirty() {
    PaintState& state = State();
    // A handler still holding a context (waiting in a dialog) has drawn
    // things the screen must show meanwhile.
    for (const ContextRecord& c : state.Outstanding) MarkDrawnDirty(c);
    Bitmap* screenBitmap = ScreenBitmap();
    if (state.Dirty.Empty() || !screenBitmap) return false;
    DirtyRects dirty = state.Dirty;
    PixelRows screen = ColourPixels(screenBitmap);
    if (!screen.Pixels) return false;
    RestackSurfaces(screen);
    for (int i = 0; i < dirty.Count; ++i) ComposeScreen(screen, dirty.Parts[i]);
    state.Dirty.Clear();
    const Backend& backend = CurrentBackend();
    if (backend.Present) backend.Present(screen, dirty);
    return true;
}

}  // namespace platform
