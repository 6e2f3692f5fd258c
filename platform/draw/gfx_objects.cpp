// Pens, brushes and regions from fixed pools, the stock objects, the system
// colours.
#include "platform/draw/gfx_objects.h"

#include "platform/draw/gfx_internal.h"

namespace platform {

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
