// Text output from the baked glyph atlases: opaque cells or box, clipping,
// coverage blended in the text colour.
#include "platform/text/text_draw.h"

#include "platform/draw/gfx_internal.h"
#include "platform/text/text_internal.h"

namespace platform {
namespace {

// DrawText works in target coordinates: it starts from the context's drawable box, fills the given
// box if asked, narrows the area for clipping, fills the cells in opaque mode and draws the glyphs
// last. DrawTextInBox only picks the y and hands on to DrawText. The fills have to come before the
// glyphs, since Blend mixes the ink with whatever the pixel already holds.
Colour Blend(Colour ink, Colour under, unsigned a) {
    unsigned b = 255 - a;
    // The weights a and b sum to 255 and 127 rounds to the nearest: ink 255 over 0 at coverage 128
    // gives (32640 + 127) / 255 = 128.
    unsigned r = (RedOf(ink) * a + RedOf(under) * b + 127) / 255;
    unsigned g = (GreenOf(ink) * a + GreenOf(under) * b + 127) / 255;
    unsigned bl = (BlueOf(ink) * a + BlueOf(under) * b + 127) / 255;
    return MakeColour(uint8_t(r), uint8_t(g), uint8_t(bl));
}

// Draws the glyphs of `text` with the cell's top-left at (x, y), target
// coordinates, touching only pixels inside `area`; answers the part touched.
Rect DrawGlyphs(Bitmap* target, const Font& font, int x, int y, std::u16string_view text, Colour ink,
                const Rect& area) {
    int pen = x;
    Rect touched{0, 0, 0, 0};
    for (char16_t c : text) {
        font_format::Glyph g = font.GlyphOf(c);
        int left = pen + g.Left;
        int top = y + g.Top;
        Rect cut = IntersectRects(Rect{left, top, left + g.Width, top + g.Height}, area);
        touched = UnionRects(touched, cut);
        for (int py = cut.Top; py < cut.Bottom; ++py) {
            // Counting from the uncut top keeps a clipped glyph aligned: with top 10 and cut.Top
            // 13, reading starts at atlas row AtlasY + 3.
            const uint8_t* cover = font.Atlas + size_t(g.AtlasY + (py - top)) * size_t(font.Info.AtlasWidth) +
                                   size_t(g.AtlasX);
            Colour* row = target->Pixels + py * target->Stride;
            for (int px = cut.Left; px < cut.Right; ++px) {
                unsigned a = cover[px - left];
                if (a == 255) row[px] = ink;
                else if (a != 0) row[px] = Blend(ink, row[px], a);
            }
        }
        // Advances even when the glyph was clipped away, so the ones after it keep their places.
        pen += g.Advance;
    }
    return touched;
}

Rect Shift(const Rect& r, Point by) {
    return Rect{r.Left + by.X, r.Top + by.Y, r.Right + by.X, r.Bottom + by.Y};
}

}  // namespace

void DrawText(DrawContext* dc, int x, int y, uint32_t options, const Rect* box, std::u16string_view text) {
    if (!dc || !dc->Target || dc->Target->Format != BitmapFormat::Colour32) return;
    Rect area = DrawableTargetBox(dc);
    // Comes before the font and text checks, so an empty text still gets its box filled.
    if (box && (options & TextOpaque)) FillContextBox(dc, IntersectRects(Shift(*box, dc->Origin), area), dc->Back);
    if (box && (options & TextClipped)) area = IntersectRects(area, Shift(*box, dc->Origin));
    const Font* font = dc->CurrentFont;
    if (!font || text.empty()) return;
    int tx = x + dc->Origin.X;
    int ty = y + dc->Origin.Y;
    if (dc->Mode == BackgroundMode::Opaque) {
        Size cells = TextExtent(dc, text);
        FillContextBox(dc, IntersectRects(Rect{tx, ty, tx + cells.Width, ty + cells.Height}, area), dc->Back);
    }
    NoteDrawn(dc, DrawGlyphs(dc->Target, *font, tx, ty, text, dc->Text, area));
}

void DrawTextInBox(DrawContext* dc, std::u16string_view text, const Rect& box) {
    if (!dc || !dc->CurrentFont) return;
    // A height of 12 in a box of 30 rows starts 9 rows down; a font taller than the box starts
    // above it and is clipped.
    int y = box.Top + (box.Bottom - box.Top - dc->CurrentFont->Info.Height) / 2;
    DrawText(dc, box.Left, y, TextClipped, &box, text);
}

}  // namespace platform
