// The pixel operations the game draws with: lines, rectangles, block copies,
// single pixels. Everything honours the context's clip and allocates nothing.
#pragma once

#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_objects.h"

namespace platform {

struct DrawContext;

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
