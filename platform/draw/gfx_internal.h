// The records behind the drawing handles (and the inline helpers on them), shared by the platform/gfx_*.cpp,
// bitmap*.cpp and text*.cpp files; nothing outside platform/ includes it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/draw/bitmap.h"
#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_context.h"
#include "platform/draw/gfx_objects.h"

namespace platform {

// Pixels come from calloc: a large bitmap is then fresh zero pages, with
// nothing to clear (windows and the screen are made at start-up).
struct FreePixels {
    void operator()(Colour* pixels) const { std::free(pixels); }
};

struct Bitmap {
    bool InUse = false;
    bool Stock = false;
    BitmapFormat Format = BitmapFormat::Colour32;
    int Width = 0;
    int Height = 0;
    // Colour32: the pixels, owned, top row first.
    std::unique_ptr<Colour[], FreePixels> Owned;
    Colour* Pixels = nullptr;
    int Stride = 0;  // pixels per row
    // Mono1 / Palette4 / Palette8: rows in the source data, read in place.
    const uint8_t* Bits = nullptr;
    int RowBytes = 0;
    bool BottomUp = false;
    const uint8_t* Palette = nullptr;  // 4-byte entries: blue, green, red, unused
    int PaletteCount = 0;
};

struct Pen {
    bool InUse = false;
    bool Stock = false;
    bool Null = false;
    Colour Ink = 0;
};

struct Brush {
    bool InUse = false;
    bool Stock = false;
    bool Null = false;
    Colour Fill = 0;
};

struct Region {
    bool InUse = false;
    Rect Box{};  // empty box: an empty region
};

struct DrawContext {
    bool InUse = false;
    bool Memory = false;
    Bitmap* Target = nullptr;
    Point Origin{};
    Rect Bounds{};  // target coordinates
    int DeviceWidth = 0;
    int DeviceHeight = 0;
    bool HasClip = false;
    Rect Clip{};  // context coordinates
    Rect Drawable{};  // target coordinates: Bounds within the bitmap, cut by Clip (kept by NoteLimits)
    DirtyRects Drawn;  // target coordinates: every pixel written lies inside
    Pen* CurrentPen = nullptr;
    Brush* CurrentBrush = nullptr;
    Font* CurrentFont = nullptr;
    Colour Text = 0;
    Colour Back = 0xFFFFFF;
    BackgroundMode Mode = BackgroundMode::Opaque;
};

// The screen size a context made without a window reports (the handheld's).
constexpr int DefaultDeviceWidth = 240;
constexpr int DefaultDeviceHeight = 320;

// Index of row y of a palette or mono bitmap's data.
inline const uint8_t* SourceRow(const Bitmap* b, int y) {
    int row = b->BottomUp ? b->Height - 1 - y : y;
    return b->Bits + static_cast<size_t>(row) * static_cast<size_t>(b->RowBytes);
}

// The palette entry as a colour (entries past the palette: black).
inline Colour PaletteColour(const Bitmap* b, int index) {
    if (index < 0 || index >= b->PaletteCount) return 0;
    const uint8_t* e = b->Palette + index * 4;
    return MakeColour(e[2], e[1], e[0]);
}

// The raw index of a mono or palette pixel (mono: 0 ink, 1 background).
inline int SourceIndex(const Bitmap* b, int x, int y) {
    const uint8_t* row = SourceRow(b, y);
    switch (b->Format) {
        case BitmapFormat::Mono1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case BitmapFormat::Palette4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
        case BitmapFormat::Palette8: return row[x];
        case BitmapFormat::Colour32: break;
    }
    return 0;
}

// Every drawing operation notes the target pixels it may have written
// (memory contexts need not: nobody asks what they drew).
inline void NoteDrawn(DrawContext* dc, const Rect& box) {
    if (!dc->Memory) dc->Drawn.Add(box);
}
// FillTargetBox on the context's target, noted.
inline void FillContextBox(DrawContext* dc, const Rect& box, Colour colour) {
    FillTargetBox(dc->Target, box, colour);
    NoteDrawn(dc, box);
}

}  // namespace platform
