// Pens, brushes and regions from fixed pools, the stock objects, the system
// colours, and the changed-area rectangles.
#include "platform/draw/gfx_internal.h"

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
    if (Count > 0 && Holds(Parts[Count - 1], r)) return;
    Rect joined = r;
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
namespace {

// Enough for every object the game holds at once (four long-lived ones, a
// few per drawing call) with room for nesting occasions.
constexpr int PenPoolSize = 64;
constexpr int BrushPoolSize = 64;
constexpr int RegionPoolSize = 64;

Pen penPool[PenPoolSize];
Brush brushPool[BrushPoolSize];
Region regionPool[RegionPoolSize];

Pen stockPens[3] = {
    {true, true, false, 0x000000},
    {true, true, false, 0xFFFFFF},
    {true, true, true, 0},
};
Brush stockBrushes[3] = {
    {true, true, false, 0xFFFFFF},
    {true, true, false, 0x000000},
    {true, true, true, 0},
};

// The shell's colours: a light grey face, white windows, a navy highlight.
constexpr Colour systemColours[size_t(SystemColourRole::Count)] = {
    ColourFromHex(0xFFFFFF),  // Window
    ColourFromHex(0x000000),  // WindowText
    ColourFromHex(0x000000),  // WindowFrame
    ColourFromHex(0x000080),  // Highlight
    ColourFromHex(0xFFFFFF),  // HighlightText
    ColourFromHex(0xC0C0C0),  // ButtonFace
    ColourFromHex(0x000000),  // ButtonText
    ColourFromHex(0x808080),  // ButtonShadow
    ColourFromHex(0xFFFFFF),  // ButtonHighlight
    ColourFromHex(0x808080),  // GrayText
    ColourFromHex(0xFFFFFF),  // Menu
    ColourFromHex(0x000000),  // MenuText
};

struct SystemBrushes {
    Brush Items[size_t(SystemColourRole::Count)];
    SystemBrushes() {
        for (size_t i = 0; i < size_t(SystemColourRole::Count); ++i) {
            Items[i] = Brush{true, true, false, systemColours[i]};
        }
    }
};
SystemBrushes systemBrushes;

template <typename T, int N>
T* Take(T (&pool)[N]) {
    for (T& item : pool) {
        if (!item.InUse) {
            item = T{};
            item.InUse = true;
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

Pen* CreateSolidPen(Colour colour) {
    Pen* pen = Take(penPool);
    if (pen) pen->Ink = colour & 0xFFFFFF;
    return pen;
}

Pen* StockPen(StockPenKind kind) { return &stockPens[size_t(kind)]; }

void ReleasePen(Pen* pen) {
    if (pen && !pen->Stock) pen->InUse = false;
}

Brush* CreateSolidBrush(Colour colour) {
    Brush* brush = Take(brushPool);
    if (brush) brush->Fill = colour & 0xFFFFFF;
    return brush;
}

Brush* StockBrush(StockBrushKind kind) { return &stockBrushes[size_t(kind)]; }

void ReleaseBrush(Brush* brush) {
    if (brush && !brush->Stock) brush->InUse = false;
}

Colour SystemColour(SystemColourRole role) {
    size_t i = size_t(role);
    return i < size_t(SystemColourRole::Count) ? systemColours[i] : 0;
}

Brush* SystemColourBrush(SystemColourRole role) {
    size_t i = size_t(role);
    return i < size_t(SystemColourRole::Count) ? &systemBrushes.Items[i] : nullptr;
}

Region* CreateRectRegion(const Rect& box) {
    Region* region = Take(regionPool);
    if (region) SetRegionRect(region, box);
    return region;
}

void ReleaseRegion(Region* region) {
    if (region) region->InUse = false;
}

void SetRegionRect(Region* region, const Rect& box) {
    if (!region) return;
    region->Box = RectIsEmpty(box) ? Rect{0, 0, 0, 0} : box;
}

Rect RegionBox(const Region* region) { return region ? region->Box : Rect{0, 0, 0, 0}; }

}  // namespace platform
