// Colours, points, rectangles and the changed-area rectangles the drawing
// layer counts in.
#pragma once

#include <cstdint>

namespace platform {

// Colours and geometry

// A colour word: red in the lowest byte, then green, then blue; top byte 0.
using Colour = uint32_t;

constexpr Colour MakeColour(uint8_t red, uint8_t green, uint8_t blue) {
    return Colour(red) | (Colour(green) << 8) | (Colour(blue) << 16);
}
// From a colour written #RRGGBB, e.g. ColourFromHex(0x6A614F).
constexpr Colour ColourFromHex(uint32_t rrggbb) {
    return MakeColour(uint8_t(rrggbb >> 16), uint8_t(rrggbb >> 8), uint8_t(rrggbb));
}
constexpr uint8_t RedOf(Colour c) { return uint8_t(c); }
constexpr uint8_t GreenOf(Colour c) { return uint8_t(c >> 8); }
constexpr uint8_t BlueOf(Colour c) { return uint8_t(c >> 16); }

// Answered by ReadPixel for a point outside the context's drawable area.
constexpr Colour InvalidColour = 0xFFFFFFFFu;

struct Point {
    int X;
    int Y;
};

struct Size {
    int Width;
    int Height;
};

// Right and bottom are exclusive: (0,0)-(10,10) covers x 0..9, y 0..9.
struct Rect {
    int Left;
    int Top;
    int Right;
    int Bottom;
};

constexpr bool RectIsEmpty(const Rect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }
// The common part of two rectangles; an empty rectangle when they do not meet.
constexpr Rect IntersectRects(const Rect& a, const Rect& b) {
    Rect r{a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top, a.Right < b.Right ? a.Right : b.Right,
           a.Bottom < b.Bottom ? a.Bottom : b.Bottom};
    return RectIsEmpty(r) ? Rect{0, 0, 0, 0} : r;
}
// The smallest rectangle holding both; an empty one counts for nothing.
constexpr Rect UnionRects(const Rect& a, const Rect& b) {
    if (RectIsEmpty(a)) return RectIsEmpty(b) ? Rect{0, 0, 0, 0} : b;
    if (RectIsEmpty(b)) return a;
    return Rect{a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top, a.Right > b.Right ? a.Right : b.Right,
                a.Bottom > b.Bottom ? a.Bottom : b.Bottom};
}
constexpr bool RectsEqual(const Rect& a, const Rect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// A changed area kept as a few rectangles, so that changes far apart (a
// falling column and the time bar) stay apart instead of joining into one
// big box. A rectangle joins a part when the two make a box with no pixel
// that neither holds; when all Room parts are taken, it joins the part that
// grows least. Every pixel added lies in some part; parts may overlap.
struct DirtyRects {
    static constexpr int Room = 8;
    Rect Parts[Room]{};
    int Count = 0;

    void Add(const Rect& r);
    void Clear() { Count = 0; }
    bool Empty() const { return Count == 0; }
    // The smallest rectangle holding every part.
    Rect Bounds() const;
};

}  // namespace platform
