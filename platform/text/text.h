// Fonts and text: logical fonts matched against the fonts baked into the
// program at build time, their metrics and text extents (text output:
// text_draw.h).
//
// No font library runs at run time: every glyph comes from the "FONT"
// resources made by tools/fontbake, so text draws the same pixels
// everywhere. Covered are U+0020..U+007E and U+00A0..U+00FF; any other code
// unit draws as a box. Nothing here allocates memory.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_context.h"

namespace platform {

enum class FontQuality : uint8_t {
    Default,         // crisp (monochrome) glyphs
    NonAntialiased,  // crisp
    Antialiased,     // grey-smoothed
    ClearType,       // grey-smoothed (no colour fringes here)
};

// A logical font, as the game asks for one. Height: cell height in pixels
// (ascent + descent), or, negative, the character (em) height; Width: average
// character width (0 = the face's own). Only upright faces are baked: Italic,
// Underline and StrikeOut are kept for the record and change nothing.
struct FontSpec {
    std::string_view Face = "Tahoma";
    int Height = 0;
    int Width = 0;
    int Weight = 400;  // 400 normal, 700 bold
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    uint8_t CharSet = 0;
    uint8_t PitchAndFamily = 0x20;  // swiss
    FontQuality Quality = FontQuality::Default;
};

// The baked font that matches `spec`: same face (case-insensitive) and, of
// those, the nearest height, weight, width and smoothing, in that order of
// importance. Null when no font is baked at all. Fonts are few and fixed;
// the handle points into resource data.
Font* CreateFont(const FontSpec& spec);
// Fonts of the shell and dialogs (menus, message boxes, controls, titles).
enum class StockFontKind : uint8_t { Ui, UiBold };
Font* StockFont(StockFontKind kind);
void ReleaseFont(Font* font);  // null and stock fonts are ignored

struct TextMetrics {
    int Height;        // Ascent + Descent
    int Ascent;
    int Descent;
    int AverageWidth;
    int MaxWidth;
    int InternalLeading;
    int ExternalLeading;
    int Weight;
};
// Metrics of the font selected into `dc`. False when none is selected.
bool GetTextMetrics(const DrawContext* dc, TextMetrics* out);
TextMetrics FontMetrics(const Font* font);

// Width (sum of advances) and height (the font's cell height) of `text` in
// the font of `dc`.
Size TextExtent(const DrawContext* dc, std::u16string_view text);
// As TextExtent, and `*fit` = how many leading characters fit within
// `maxWidth` pixels (their advances summed). `fit` may be null.
Size TextExtentFit(const DrawContext* dc, std::u16string_view text, int maxWidth, int* fit);

}  // namespace platform
