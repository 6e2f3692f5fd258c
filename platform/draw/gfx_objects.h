// Pens, brushes, the system colours and rectangular regions, from fixed
// pools, so no drawing operation allocates.
#pragma once

#include "platform/geometry/geometry.h"

namespace platform {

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

// Regions (rectangular)

struct Region;

// Kinds of region answered by clip operations.
enum RegionKind : int { RegionError = 0, RegionEmpty = 1, RegionSimple = 2 };

Region* CreateRectRegion(const Rect& box);
void ReleaseRegion(Region* region);  // null is ignored
void SetRegionRect(Region* region, const Rect& box);
// The region's box; empty for an empty region.
Rect RegionBox(const Region* region);

}  // namespace platform
