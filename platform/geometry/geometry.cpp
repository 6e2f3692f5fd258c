// The changed-area rectangles.
#include "platform/geometry/geometry.h"

namespace platform {

namespace {

int64_t AreaOf(const Rect& r) {
    return RectIsEmpty(r) ? 0 : int64_t(r.Right - r.Left) * int64_t(r.Bottom - r.Top);
}

bool Holds(const Rect& outer, const Rect& inner) {
    return outer.Left <= inner.Left && outer.Top <= inner.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

// True when the box of `a` and `b` holds no pixel that neither holds: they
// share their columns and meet or overlap down, or share their rows and meet
// or overlap across (or one holds the other).
bool JoinWithoutWaste(const Rect& a, const Rect& b) {
    if (a.Left == b.Left && a.Right == b.Right) return a.Top <= b.Bottom && b.Top <= a.Bottom;
    if (a.Top == b.Top && a.Bottom == b.Bottom) return a.Left <= b.Right && b.Left <= a.Right;
    return Holds(b, a);
}

}  // namespace

void DirtyRects::Add(const Rect& r) {
    if (RectIsEmpty(r)) return;
    // Drawing mostly goes on where it just was: the part joined last is last.
    Rect joined = r;
    if (Count > 0) {
        const Rect& last = Parts[Count - 1];
        if (Holds(last, r)) return;
        // The next piece of the same column or row (a falling column is drawn
        // tile by tile) joins the last part without a search for another.
        if (JoinWithoutWaste(last, r)) {
            joined = UnionRects(last, r);
            --Count;
        }
    }
    for (;;) {
        int into = -1;
        for (int i = 0; i < Count; ++i) {
            if (Holds(Parts[i], joined)) return;
            if (into < 0 && JoinWithoutWaste(Parts[i], joined)) into = i;
        }
        if (into < 0) {
            if (Count < Room) {
                Parts[Count++] = joined;
                return;
            }
            int64_t least = 0;
            for (int i = 0; i < Count; ++i) {
                int64_t growth = AreaOf(UnionRects(Parts[i], joined)) - AreaOf(Parts[i]);
                if (into < 0 || growth < least) {
                    into = i;
                    least = growth;
                }
            }
        }
        // The part grows; it leaves the list and is added again, since it
        // may now join another.
        joined = UnionRects(Parts[into], joined);
        Parts[into] = Parts[--Count];
    }
}

Rect DirtyRects::Bounds() const {
    Rect box{0, 0, 0, 0};
    for (int i = 0; i < Count; ++i) box = UnionRects(box, Parts[i]);
    return box;
}

}  // namespace platform
