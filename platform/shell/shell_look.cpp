// Drawing helpers of the shell's windows.
#include "platform/shell/shell_look.h"

#include "platform/draw/gfx_draw.h"
#include "platform/draw/gfx_objects.h"

namespace platform::shell_look {

// Paints the shell's rectangles, frames, text and buttons, nearly all of it built from Fill, which
// makes a brush for one rectangle and releases it at once. Both text functions go through TextAt,
// which puts the context's font, colour and background mode back afterwards, so callers need not
// save them.
void Fill(DrawContext* dc, const Rect& box, Colour colour) {
    Brush* brush = CreateSolidBrush(colour);
    FillRectangle(dc, box, brush);
    ReleaseBrush(brush);
}

void Outline(DrawContext* dc, const Rect& box, Colour colour) {
    // An empty box has no inside: with Left equal to Right, the right edge would be drawn one
    // column to the left of the box.
    if (RectIsEmpty(box)) return;
    Fill(dc, {box.Left, box.Top, box.Right, box.Top + 1}, colour);
    Fill(dc, {box.Left, box.Bottom - 1, box.Right, box.Bottom}, colour);
    Fill(dc, {box.Left, box.Top, box.Left + 1, box.Bottom}, colour);
    Fill(dc, {box.Right - 1, box.Top, box.Right, box.Bottom}, colour);
}

void HorizontalLine(DrawContext* dc, int x1, int x2, int y, Colour colour) {
    Fill(dc, {x1, y, x2, y + 1}, colour);
}

namespace {

void TextAt(DrawContext* dc, Font* font, std::u16string_view text, const Rect& box, int x, Colour colour) {
    Font* previousFont = SelectFont(dc, font);
    const Colour previousColour = SetTextColour(dc, colour);
    const BackgroundMode previousMode = SetBackgroundMode(dc, BackgroundMode::Transparent);
    const int height = FontMetrics(font).Height;
    // A font 14 high in a box 20 high starts 3 rows down. A taller font starts above the box and
    // is clipped at both ends.
    const int y = box.Top + (box.Bottom - box.Top - height) / 2;
    DrawText(dc, x, y, TextClipped, &box, text);
    SetBackgroundMode(dc, previousMode);
    SetTextColour(dc, previousColour);
    SelectFont(dc, previousFont);
}

}  // namespace

void TextLeft(DrawContext* dc, Font* font, std::u16string_view text, const Rect& box, int x, Colour colour) {
    TextAt(dc, font, text, box, x, colour);
}

void TextCentred(DrawContext* dc, Font* font, std::u16string_view text, const Rect& box, Colour colour) {
    // Text wider than the box gets an x left of it, so about as much is cut from each end.
    const int width = TextWidthIn(font, text);
    TextAt(dc, font, text, box, box.Left + (box.Right - box.Left - width) / 2, colour);
}

int TextWidthIn(Font* font, std::u16string_view text) {
    // Measuring uses a context of its own, so the width can be had outside painting and no
    // caller's font selection is disturbed. Without a context the width is 0.
    DrawContext* dc = CreateCompatibleContext(nullptr);
    if (dc == nullptr) return 0;
    SelectFont(dc, font);
    const int width = TextExtent(dc, text).Width;
    ReleaseContext(dc);
    return width;
}

void Button(DrawContext* dc, const Rect& box, std::u16string_view text, bool pressed, bool isDefault,
            bool focused) {
    Fill(dc, box, pressed ? PressedFace : MenuFace);
    Outline(dc, box, Frame);
    if (isDefault) Outline(dc, {box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1}, Frame);
    TextCentred(dc, StockFont(StockFontKind::Ui), text, box, pressed ? PressedText : MenuText);
    if (focused) {
        // Every other pixel, three pixels in.
        for (int x = box.Left + 3; x < box.Right - 3; x += 2) {
            Fill(dc, {x, box.Top + 3, x + 1, box.Top + 4}, Frame);
            Fill(dc, {x, box.Bottom - 4, x + 1, box.Bottom - 3}, Frame);
        }
        // Starts at Top + 5 because the row at Top + 3 already has the corner dot, which keeps the
        // spacing of two.
        for (int y = box.Top + 5; y < box.Bottom - 4; y += 2) {
            Fill(dc, {box.Left + 3, y, box.Left + 4, y + 1}, Frame);
            Fill(dc, {box.Right - 4, y, box.Right - 3, y + 1}, Frame);
        }
    }
}

bool Contains(const Rect& box, Point p) {
    // Right and bottom are exclusive, so a point on the edge shared by two touching boxes belongs
    // to one of them only.
    return p.X >= box.Left && p.X < box.Right && p.Y >= box.Top && p.Y < box.Bottom;
}

}  // namespace platform::shell_look
