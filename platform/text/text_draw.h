// Text output from the baked glyphs, in the font selected into the context.
// Nothing here allocates memory.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_context.h"

namespace platform {

// Options of DrawText.
enum TextOption : uint32_t {
    TextClipped = 1,  // nothing outside `box` is touched
    TextOpaque = 2,   // `box` is filled with the background colour first
};

// Draws `text` with its cells' top-left corner at (x, y) in the text colour.
// With TextOpaque and a box, the box is filled with the background colour
// first; with TextClipped and a box, nothing outside the box is touched.
// In opaque background mode the text's character cells are filled with the
// background colour; in transparent mode only the glyphs are drawn.
void DrawText(DrawContext* dc, int x, int y, uint32_t options, const Rect* box,
              std::u16string_view text);
// One line in `box`, left-aligned and vertically centred, clipped to the
// box, in the current background mode.
void DrawTextInBox(DrawContext* dc, std::u16string_view text, const Rect& box);

}  // namespace platform
