// The small drawing primitives through which the board and the panels draw.
// All act on CurrentDC, which the caller has set; none obtains, releases or
// resets a context.
#pragma once

#include <string_view>

#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_objects.h"

// Sets `rect` to (x, y)-(x + w, y + h) and returns it.
platform::Rect& MakeRect(platform::Rect& rect, int x, int y, int w, int h);
// Intersects the clip of CurrentDC with `rect`.
void ClipToRect(const platform::Rect& rect);
// Stores a copy of the clip of CurrentDC in `saved`, or null when there is none.
void SaveClip(platform::Region*& saved);
// Makes `saved` the clip again (null: no clipping), releases it, sets it null.
void RestoreClip(platform::Region*& saved);
// Fills the rectangle with a solid colour (a brush made and released per call).
void FillSolidRect(const platform::Rect& rect, platform::Colour colour);
// Frame colour on the two outer rows and columns, face colour inside.
void DrawFramedBox(const platform::Rect& rect, platform::Colour face, platform::Colour frame);
// The 1-pixel outline on columns left and right-1, rows top and bottom-1,
// in the current pen.
void DrawOutline(const platform::Rect& rect);
// Every pixel from (x1, y1) to (x2, y2), both ends included, current pen.
void DrawLine(int x1, int y1, int x2, int y2);
// Text with its top-left at (x, y), opaque option, no clip rectangle.
void DrawTextAt(const char16_t* text, int length, int x, int y);
inline void DrawTextAt(std::u16string_view text, int x, int y) {
    DrawTextAt(text.data(), int(text.size()), x, y);
}
// Width in pixels of the text in the font selected into CurrentDC.
int TextWidth(const char16_t* text, int length);
inline int TextWidth(std::u16string_view text) { return TextWidth(text.data(), int(text.size())); }
