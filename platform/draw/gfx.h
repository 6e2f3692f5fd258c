// The drawing layer: colours, rectangles, bitmaps, drawing contexts, pens,
// brushes, clip regions and the pixel operations the game draws with.
//
// Everything is drawn into 32-bit bitmaps in memory (one pixel = one Colour
// word, 0x00BBGGRR); a backend only presents the screen bitmap. Pens,
// brushes, regions, contexts and bitmap handles come from fixed pools, so no
// drawing operation allocates memory (only creating a colour bitmap
// allocates its pixels). All calls run on the user-interface thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// ---------------------------------------------------------------------------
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

// ---------------------------------------------------------------------------
// Bitmaps

enum class BitmapFormat : uint8_t {
    Colour32,  // one Colour word per pixel (the device format)
    Mono1,     // 1 bit per pixel; bit 0 is ink (takes the text colour when copied)
    Palette4,  // 4 bits per pixel with a 16-entry palette (decoded resources)
    Palette8,  // 8 bits per pixel with a palette (decoded resources)
};

struct Bitmap;  // a handle from the bitmap pool

// A colour bitmap of the device format, filled with black. Null when the
// size is not positive or no handle or memory is left.
Bitmap* CreateColourBitmap(int width, int height);
struct DrawContext;
// A colour bitmap suited to `like` (every context here is 32-bit colour).
Bitmap* CreateCompatibleBitmap(DrawContext* like, int width, int height);
// Decodes a BMP (a file with its "BM" header, or a bare device-independent
// bitmap as resources hold them): 1, 4 or 8 bits with palette, or 24/32-bit,
// bottom-up or top-down. Palette bitmaps keep pointing into `bytes`, which
// must outlive the bitmap (resources do). Null for damaged or unsupported data.
Bitmap* DecodeBitmap(std::span<const uint8_t> bytes);
// DecodeBitmap of FindResource("BITMAP", id); null when there is none.
Bitmap* LoadBitmapResource(int id);
// Releases the handle (and owned pixels). Null is ignored. A bitmap still
// selected into a memory context must be selected out first.
void ReleaseBitmap(Bitmap* bitmap);

int BitmapWidth(const Bitmap* bitmap);
int BitmapHeight(const Bitmap* bitmap);
BitmapFormat FormatOf(const Bitmap* bitmap);
// The colour a pixel shows (palette resolved; Mono1 answers black for ink
// and white for the rest); InvalidColour outside the bitmap.
Colour BitmapPixel(const Bitmap* bitmap, int x, int y);

// Direct access to a Colour32 bitmap's rows, for backends presenting the
// screen and for PNG export. Empty (Pixels null) for other formats.
struct PixelRows {
    Colour* Pixels;
    int Width;
    int Height;
    int Stride;  // in pixels
};
PixelRows ColourPixels(Bitmap* bitmap);
// Copies `rows` rows of `width` pixels; each row of `to` must not overlap its
// row of `from` (rows one above another may be the same bitmap). Strides in
// pixels, negative to go upward. Narrow rows (tiles, columns, bars: most of
// what a frame copies) are copied by code made for their width.
void CopyPixelRows(Colour* to, ptrdiff_t toStride, const Colour* from, ptrdiff_t fromStride, int width, int rows);

// ---------------------------------------------------------------------------
// Pens and brushes

struct Pen;
struct Brush;

enum class StockPenKind : uint8_t { Black, White, Null };
enum class StockBrushKind : uint8_t { White, Black, Null };

// A solid pen one pixel wide. Null only when the pool is exhausted.
Pen* CreateSolidPen(Colour colour);
// Stock pens live for the program; releasing one does nothing.
Pen* StockPen(StockPenKind kind);
void ReleasePen(Pen* pen);  // null and stock pens are ignored

Brush* CreateSolidBrush(Colour colour);
Brush* StockBrush(StockBrushKind kind);
void ReleaseBrush(Brush* brush);  // null and stock brushes are ignored

// ---------------------------------------------------------------------------
// System colours (those of the shell and its dialogs)

enum class SystemColourRole : uint8_t {
    Window,           // background of windows and lists
    WindowText,
    WindowFrame,
    Highlight,        // selected items, dialog title text
    HighlightText,
    ButtonFace,       // dialog and tab background
    ButtonText,
    ButtonShadow,
    ButtonHighlight,
    GrayText,
    Menu,
    MenuText,
    Count
};
Colour SystemColour(SystemColourRole role);
// A brush of the system colour that lives for the program (never released).
Brush* SystemColourBrush(SystemColourRole role);

// ---------------------------------------------------------------------------
// Regions (rectangular)

struct Region;

// Kinds of region answered by clip operations.
enum RegionKind : int { RegionError = 0, RegionEmpty = 1, RegionSimple = 2 };

Region* CreateRectRegion(const Rect& box);
void ReleaseRegion(Region* region);  // null is ignored
void SetRegionRect(Region* region, const Rect& box);
// The region's box; empty for an empty region.
Rect RegionBox(const Region* region);

// ---------------------------------------------------------------------------
// Drawing contexts

struct Font;  // see platform/text.h

enum class BackgroundMode : uint8_t { Opaque, Transparent };

// A context drawing into `target`: the context's point (0, 0) lies at
// `origin` of the target, and it never touches target pixels outside
// `bounds` (target coordinates, cut to the target). The window system makes
// one per window drawing occasion; the target must outlive the context.
// A new context has the black pen, white brush, the system UI font, black
// text on a white opaque background and no clip region.
DrawContext* CreateContextOn(Bitmap* target, Point origin, const Rect& bounds);
// A memory context with the properties of `like` (may be null: the screen),
// holding a 1 by 1 monochrome stock bitmap until one is selected.
DrawContext* CreateCompatibleContext(DrawContext* like);
// Releases the context (not the objects selected into it). Null is ignored.
void ReleaseContext(DrawContext* dc);

// Moves an existing window context (the window moved or changed size).
void SetContextPlacement(DrawContext* dc, Point origin, const Rect& bounds);
// The part of the target the context has drawn on since it was made (or
// since the last call), in target coordinates, and starts afresh: every
// pixel written lies in one of the rectangles. Empty when nothing was, and
// always for a memory context.
DirtyRects TakeDrawnArea(DrawContext* dc);

// Selection answers the object selected before, so it can be put back.
Pen* SelectPen(DrawContext* dc, Pen* pen);
Brush* SelectBrush(DrawContext* dc, Brush* brush);
Font* SelectFont(DrawContext* dc, Font* font);
// Memory contexts only: draws into `bitmap` from now on (its whole area).
// Answers the previous bitmap, or null when `dc` is not a memory context.
Bitmap* SelectBitmap(DrawContext* dc, Bitmap* bitmap);

Pen* CurrentPen(const DrawContext* dc);
Brush* CurrentBrush(const DrawContext* dc);
Font* CurrentFont(const DrawContext* dc);
// The bitmap drawn into (the target of a window context).
Bitmap* TargetBitmap(const DrawContext* dc);
// The context's own point (0, 0) in its bitmap.
Point ContextOrigin(const DrawContext* dc);

// Each setter answers the previous value.
Colour SetTextColour(DrawContext* dc, Colour colour);
Colour SetBackgroundColour(DrawContext* dc, Colour colour);
BackgroundMode SetBackgroundMode(DrawContext* dc, BackgroundMode mode);
Colour TextColour(const DrawContext* dc);
Colour BackgroundColour(const DrawContext* dc);
BackgroundMode CurrentBackgroundMode(const DrawContext* dc);

enum class DeviceCap : uint8_t {
    HorizontalResolution,  // pixels across the screen
    VerticalResolution,
    BitsPerPixel,          // 32
    ColourCount,           // -1: more than 256 colours
};
int DeviceCaps(const DrawContext* dc, DeviceCap cap);

// ---------------------------------------------------------------------------
// Clipping. Coordinates are the context's own.

// Intersects the clip with `box` (without a clip: the clip becomes `box`).
RegionKind IntersectClipRect(DrawContext* dc, const Rect& box);
// Copies the clip into `out`: 1 when there is a clip, 0 when there is none
// (out untouched), -1 on error (null arguments).
int CopyClipRegion(const DrawContext* dc, Region* out);
// Makes a copy of `region` the clip; null removes clipping altogether.
RegionKind SelectClipRegion(DrawContext* dc, const Region* region);
// The area drawing may touch, in context coordinates: the clip within the
// bounds (or the whole bitmap of a memory context).
Rect DrawableBox(const DrawContext* dc);

// ---------------------------------------------------------------------------
// Pixels, lines, rectangles, copies. Everything honours the clip.

// A polyline with the current pen through `count` points, every segment
// drawn without its last point (so the very last point is left out).
void DrawPolyline(DrawContext* dc, const Point* points, int count);
// Outline in the current pen (1 pixel inside the rectangle's edge), interior
// in the current brush: pen on the columns left and right-1 and the rows top
// and bottom-1, brush on left+1..right-2 by top+1..bottom-2.
void DrawRectangle(DrawContext* dc, const Rect& box);
// Fills x left..right-1, y top..bottom-1 with `brush` (not selected).
void FillRectangle(DrawContext* dc, const Rect& box, const Brush* brush);
// Source copy of a width by height block from (sx, sy) of `src` to (x, y) of
// `dst`; the contexts may share one bitmap and the areas may overlap. A
// monochrome or palette source is turned into colours as it is copied: ink
// of a 1-bit bitmap takes the text colour of `dst`, the rest its background
// colour. Answers false when either context has no bitmap.
bool CopyBlock(DrawContext* dst, int x, int y, int width, int height,
               const DrawContext* src, int sx, int sy);
// The colour at (x, y); InvalidColour outside the drawable area (clip included).
Colour ReadPixel(const DrawContext* dc, int x, int y);
// Sets one pixel (within the clip); answers false outside.
bool WritePixel(DrawContext* dc, int x, int y, Colour colour);

}  // namespace platform
