// Pixel operations on a context: lines, rectangles, fills, block copies and
// single pixels, each cut to the context's drawable area.
#include "platform/draw/gfx_draw.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/draw/gfx_internal.h"

namespace platform {
namespace {

bool Inside(const Rect& box, int x, int y) {
    return x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
}

bool CanDraw(const DrawContext* dc) {
    return dc && dc->Target && dc->Target->Format == BitmapFormat::Colour32;
}

// Bresenham from (x0, y0) towards (x1, y1), leaving out (x1, y1). Target
// coordinates; pixels outside `box` are skipped. Answers the part of `box`
// it may have written.
Rect Segment(Bitmap* target, const Rect& box, int x0, int y0, int x1, int y1, Colour ink) {
    // Level and upright segments (bevels, rules, frames) are runs: filled as boxes.
    if (y0 == y1) {
        Rect run = IntersectRects(x0 < x1 ? Rect{x0, y0, x1, y0 + 1} : Rect{x1 + 1, y0, x0 + 1, y0 + 1}, box);
        FillTargetBox(target, run, ink);
        return run;
    }
    if (x0 == x1) {
        Rect run = IntersectRects(y0 < y1 ? Rect{x0, y0, x0 + 1, y1} : Rect{x0, y1 + 1, x0 + 1, y0 + 1}, box);
        FillTargetBox(target, run, ink);
        return run;
    }
    int dx = std::abs(x1 - x0);
    int dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1;
    int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    int x = x0;
    int y = y0;
    while (x != x1 || y != y1) {
        if (Inside(box, x, y)) target->Pixels[y * target->Stride + x] = ink;
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
    return IntersectRects(Rect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1}, box);
}

Rect ToTarget(const DrawContext* dc, const Rect& r) {
    return Rect{r.Left + dc->Origin.X, r.Top + dc->Origin.Y, r.Right + dc->Origin.X,
                r.Bottom + dc->Origin.Y};
}

// The colours a mono or palette source's indices give on a colour context:
// a 1-bit bitmap's ink (index 0) the text colour, the rest the background.
int IndexColours(const Bitmap* src, Colour text, Colour back, Colour (&colours)[256]) {
    if (src->Format == BitmapFormat::Mono1) {
        colours[0] = text;
        colours[1] = back;
        return 2;
    }
    const int count = src->Format == BitmapFormat::Palette4 ? 16 : 256;
    for (int i = 0; i < count; ++i) colours[i] = PaletteColour(src, i);
    return count;
}

// Row `row` of the indexed source from column `x`, `width` pixels, as colours.
void ConvertIndexedRow(const Bitmap* src, int row, int x, int width, const Colour (&colours)[256], Colour* out) {
    const uint8_t* bits = SourceRow(src, row);
    switch (src->Format) {
        case BitmapFormat::Mono1:
            for (int i = 0; i < width; ++i, ++x) out[i] = colours[(bits[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case BitmapFormat::Palette4: {
            // Two pixels a byte, the left one in the high half.
            int i = 0;
            if ((x & 1) != 0 && width > 0) out[i++] = colours[bits[x >> 1] & 0xF];
            const uint8_t* pair = bits + ((x + i) >> 1);
            for (; i + 1 < width; i += 2, ++pair) {
                const unsigned both = *pair;
                out[i] = colours[both >> 4];
                out[i + 1] = colours[both & 0xF];
            }
            if (i < width) out[i] = colours[*pair >> 4];
            break;
        }
        case BitmapFormat::Palette8:
            for (int i = 0; i < width; ++i, ++x) out[i] = colours[bits[x]];
            break;
        case BitmapFormat::Colour32: break;
    }
}

}  // namespace

void DrawPolyline(DrawContext* dc, const Point* points, int count) {
    if (!CanDraw(dc) || !points || count < 2) return;
    const Pen* pen = dc->CurrentPen;
    if (!pen || pen->Null) return;
    Rect box = DrawableTargetBox(dc);
    if (RectIsEmpty(box)) return;
    int ox = dc->Origin.X;
    int oy = dc->Origin.Y;
    for (int i = 0; i + 1 < count; ++i) {
        NoteDrawn(dc, Segment(dc->Target, box, points[i].X + ox, points[i].Y + oy, points[i + 1].X + ox,
                              points[i + 1].Y + oy, pen->Ink));
    }
}

void DrawRectangle(DrawContext* dc, const Rect& r) {
    if (!CanDraw(dc) || RectIsEmpty(r)) return;
    Rect box = DrawableTargetBox(dc);
    Rect t = ToTarget(dc, r);
    const Brush* brush = dc->CurrentBrush;
    if (brush && !brush->Null) {
        Rect inner{t.Left + 1, t.Top + 1, t.Right - 1, t.Bottom - 1};
        FillContextBox(dc, IntersectRects(inner, box), brush->Fill);
    }
    const Pen* pen = dc->CurrentPen;
    if (pen && !pen->Null) {
        Rect edges[4] = {
            {t.Left, t.Top, t.Right, t.Top + 1},
            {t.Left, t.Bottom - 1, t.Right, t.Bottom},
            {t.Left, t.Top, t.Left + 1, t.Bottom},
            {t.Right - 1, t.Top, t.Right, t.Bottom},
        };
        for (const Rect& e : edges) FillContextBox(dc, IntersectRects(e, box), pen->Ink);
    }
}

void FillRectangle(DrawContext* dc, const Rect& r, const Brush* brush) {
    if (!CanDraw(dc) || !brush || brush->Null || RectIsEmpty(r)) return;
    const Rect box = IntersectRects(ToTarget(dc, r), dc->Drawable);
    if (!RectIsEmpty(box)) FillContextBox(dc, box, brush->Fill);
}

namespace {

// A palette or mono bitmap's part of a copy, resolved to colours row by row;
// apart, so the colour copies every frame makes set up no colour table.
__attribute__((noinline)) void CopyIndexedBlock(DrawContext* dst, const Rect& out, const Bitmap* from, int dx, int dy) {
    Bitmap* to = dst->Target;
    const int w = out.Right - out.Left;
    Colour colours[256];
    IndexColours(from, dst->Text, dst->Back, colours);
    for (int row = out.Top; row < out.Bottom; ++row)
        ConvertIndexedRow(from, row - dy, out.Left - dx, w, colours, to->Pixels + row * to->Stride + out.Left);
}

}  // namespace

bool CopyBlock(DrawContext* dst, int x, int y, int width, int height, const DrawContext* src,
               int sx, int sy) {
    if (!CanDraw(dst) || !src || !src->Target) return false;
    if (width <= 0 || height <= 0) return true;
    const Bitmap* from = src->Target;
    // Work in target coordinates of both bitmaps; dx/dy map source to
    // destination. Every limit is met in one pass of maxima and minima (a
    // frame makes a score of these copies), the emptiness asked once.
    const int dx = x + dst->Origin.X - (sx + src->Origin.X);
    const int dy = y + dst->Origin.Y - (sy + src->Origin.Y);
    const Rect& drawable = dst->Drawable;
    const Rect& srcBounds = src->Bounds;
    Rect out{x + dst->Origin.X, y + dst->Origin.Y, x + dst->Origin.X + width, y + dst->Origin.Y + height};
    out.Left = std::max(std::max(out.Left, drawable.Left), std::max(srcBounds.Left, 0) + dx);
    out.Top = std::max(std::max(out.Top, drawable.Top), std::max(srcBounds.Top, 0) + dy);
    out.Right = std::min(std::min(out.Right, drawable.Right), std::min(srcBounds.Right, from->Width) + dx);
    out.Bottom = std::min(std::min(out.Bottom, drawable.Bottom), std::min(srcBounds.Bottom, from->Height) + dy);
    if (RectIsEmpty(out)) return true;
    NoteDrawn(dst, out);
    Bitmap* to = dst->Target;
    int w = out.Right - out.Left;
    if (from->Format == BitmapFormat::Colour32) {
        // Same bitmap and a downward move: copy from the bottom row up so
        // rows are read before they are overwritten. Rows then never overlap
        // their source row, unless the move is sideways only (memmove then).
        // The row pointers are worked out once: the copy could alias any field.
        ptrdiff_t toStride = to->Stride;
        ptrdiff_t fromStride = from->Stride;
        int first = out.Top;
        if (from == to && dy > 0) {
            first = out.Bottom - 1;
            toStride = -toStride;
            fromStride = -fromStride;
        }
        Colour* target = to->Pixels + static_cast<ptrdiff_t>(first) * to->Stride + out.Left;
        const Colour* source = from->Pixels + static_cast<ptrdiff_t>(first - dy) * from->Stride + (out.Left - dx);
        const int rows = out.Bottom - out.Top;
        if (from == to && dy == 0) {
            const size_t rowBytes = static_cast<size_t>(w) * sizeof(Colour);
            for (int left = rows; left > 0; --left, target += toStride, source += fromStride)
                std::memmove(target, source, rowBytes);
        } else {
            CopyPixelRows(target, toStride, source, fromStride, w, rows);
        }
        return true;
    }
    CopyIndexedBlock(dst, out, from, dx, dy);
    return true;
}

Colour ReadPixel(const DrawContext* dc, int x, int y) {
    if (!dc || !dc->Target) return InvalidColour;
    int tx = x + dc->Origin.X;
    int ty = y + dc->Origin.Y;
    if (!Inside(dc->Drawable, tx, ty)) return InvalidColour;
    const Bitmap* b = dc->Target;
    if (b->Format == BitmapFormat::Colour32) return b->Pixels[static_cast<ptrdiff_t>(ty) * b->Stride + tx];
    return BitmapPixel(b, tx, ty);
}

bool WritePixel(DrawContext* dc, int x, int y, Colour colour) {
    if (!CanDraw(dc)) return false;
    int tx = x + dc->Origin.X;
    int ty = y + dc->Origin.Y;
    if (!Inside(DrawableTargetBox(dc), tx, ty)) return false;
    dc->Target->Pixels[ty * dc->Target->Stride + tx] = colour & 0xFFFFFF;
    NoteDrawn(dc, Rect{tx, ty, tx + 1, ty + 1});
    return true;
}

}  // namespace platform

