// The two colour schemes and ApplyColourScheme, which makes the long-lived
// brush and pens of the scheme in force.
#include "ui/colour_scheme.h"

#include "state/records.h"
#include "ui/tile_cache.h"

using platform::ColourFromHex;

// The values are matched to the fields of ColourScheme by position alone. All fifteen have one
// type, so a swapped pair or a field inserted in the struct shifts roles without a compile error;
// both schemes must follow the same order.
const ColourScheme SchemeLight = {
    ColourFromHex(0xFF9999), ColourFromHex(0xFFCCCC), ColourFromHex(0xFF9966), ColourFromHex(0xFFCC99),
    ColourFromHex(0xFFCC33), ColourFromHex(0xFFFFCC), ColourFromHex(0x99CC66), ColourFromHex(0xCCCC66),
    ColourFromHex(0xCC6666), ColourFromHex(0x777777), ColourFromHex(0x000000), ColourFromHex(0xE5D1A9),
    ColourFromHex(0xF5F2E5), ColourFromHex(0xC7B474), ColourFromHex(0x6A614F),
};

const ColourScheme SchemeDark = {
    ColourFromHex(0xFF3399), ColourFromHex(0xFF99CC), ColourFromHex(0xFF6633), ColourFromHex(0xFFCC66),
    ColourFromHex(0xEEAA22), ColourFromHex(0xFFFF99), ColourFromHex(0x33FF33), ColourFromHex(0xFFFF00),
    ColourFromHex(0xFF3333), ColourFromHex(0x555555), ColourFromHex(0x000000), ColourFromHex(0xEECC77),
    ColourFromHex(0xFFEEBB), ColourFromHex(0xEEAA22), ColourFromHex(0x666633),
};

// A copy, not a reference, and defined below SchemeLight so that its source is initialised first.
ColourScheme Colours = SchemeLight;

platform::Brush* GroundBrush = nullptr;
platform::Pen* HighlightPen = nullptr;
platform::Pen* ShadowPen = nullptr;
platform::Pen* GroundPen = nullptr;

const ColourScheme& SchemeForByte(uint8_t value) { return value == 1 ? SchemeDark : SchemeLight; }

// The pointers are cleared after release, so none is left pointing at a released object.
void ReleaseColourSchemeObjects() {
    platform::ReleaseBrush(GroundBrush);
    platform::ReleasePen(HighlightPen);
    platform::ReleasePen(ShadowPen);
    platform::ReleasePen(GroundPen);
    GroundBrush = nullptr;
    HighlightPen = nullptr;
    ShadowPen = nullptr;
    GroundPen = nullptr;
}

// The order matters: Colours changes first because the new objects take their colours from it, and
// the old objects are released before their pointers are overwritten. Tile images come last, once
// the new colours, brush and pens are in place.
void ApplyColourScheme() {
    Colours = SchemeForByte(Prefs.ColourScheme);
    ReleaseColourSchemeObjects();
    GroundBrush = platform::CreateSolidBrush(Colours.BoardGround);
    HighlightPen = platform::CreateSolidPen(Colours.TileHighlight);
    ShadowPen = platform::CreateSolidPen(Colours.TileShadow);
    GroundPen = platform::CreateSolidPen(Colours.BoardGround);
    if (TileImageCacheExists()) RenderTileImages();
}
