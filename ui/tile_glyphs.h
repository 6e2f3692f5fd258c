// Where each letter lies in the glyph strips and where it lands in its tile
// image. Shared by the tile image cache and the artwork tool that draws the
// strips, so the two can never disagree about a glyph's width.
#pragma once

#include <array>

// The 27 x boundaries of the 26 glyphs 'A'..'Z' in every strip; glyph k spans
// columns GlyphBounds[k] .. GlyphBounds[k + 1] - 1. Glyph 16 is "Qu".
inline constexpr std::array<int, 27> GlyphBounds = {
    0,   12,  22,  33,  45,  54,  63,  75,  86,  93,  101, 113, 122, 135,
    146, 159, 170, 189, 201, 211, 222, 233, 244, 262, 273, 286, 296};

// One pixel further right for the letters whose weight sits on their left.
inline constexpr std::array<int, 26> GlyphNudge = {
    1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};

inline constexpr int GlyphStripWidth = 296;
inline constexpr int GlyphStripHeight = 16;
inline constexpr int GlyphCapHeight = 13;  // capitals fill rows 0..12

constexpr int GlyphWidth(int k) { return GlyphBounds[k + 1] - GlyphBounds[k]; }
// The glyph's first column inside its 24-pixel tile cell.
constexpr int GlyphCellOffset(int k) { return GlyphNudge[k] + (25 - GlyphWidth(k)) / 2; }

static_assert(GlyphBounds[26] == GlyphStripWidth);
static_assert(GlyphCellOffset(0) == 7 && GlyphCellOffset(8) == 9 && GlyphCellOffset(16) == 3);
