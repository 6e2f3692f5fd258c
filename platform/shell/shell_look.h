// The shell's look: its colours and the few drawing helpers its windows
// (bars, pop-ups, message boxes, input panel, controls) paint with. Used
// only inside platform/ by the shell's window procedures.
#pragma once

#include <string_view>

#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_context.h"
#include "platform/text/text.h"
#include "platform/text/text_draw.h"

namespace platform::shell_look {

constexpr Colour BarFace = ColourFromHex(0x1F3F7A);      // navigation bar and captions
constexpr Colour BarText = ColourFromHex(0xFFFFFF);
constexpr Colour MenuFace = ColourFromHex(0xD8D8D4);     // menu bar, buttons, keys
constexpr Colour MenuText = ColourFromHex(0x000000);
constexpr Colour MenuLine = ColourFromHex(0x808080);
constexpr Colour PopupFace = ColourFromHex(0xFFFFFF);
constexpr Colour PressedFace = ColourFromHex(0x1F3F7A);  // a pressed button or chosen item
constexpr Colour PressedText = ColourFromHex(0xFFFFFF);
constexpr Colour Frame = ColourFromHex(0x000000);
constexpr Colour Face = ColourFromHex(0xFFFFFF);         // message boxes and dialogs

// Fills `box` with a solid colour.
void Fill(DrawContext* dc, const Rect& box, Colour colour);
// A 1-pixel frame just inside `box`.
void Outline(DrawContext* dc, const Rect& box, Colour colour);
// A horizontal line from x1 to x2 - 1 on row y.
void HorizontalLine(DrawContext* dc, int x1, int x2, int y, Colour colour);
// Text in `font` and `colour`, transparent, left-aligned at x and
// vertically centred in `box`, clipped to it.
void TextLeft(DrawContext* dc, Font* font, std::u16string_view text, const Rect& box, int x, Colour colour);
// The same, centred horizontally in `box`.
void TextCentred(DrawContext* dc, Font* font, std::u16string_view text, const Rect& box, Colour colour);
// Width of `text` in `font`.
int TextWidthIn(Font* font, std::u16string_view text);
// A push button: framed, its text centred; pressed ones inverted. A default
// button gets a second frame, a focused one a dotted frame inside.
void Button(DrawContext* dc, const Rect& box, std::u16string_view text, bool pressed, bool isDefault,
            bool focused = false);

bool Contains(const Rect& box, Point p);

}  // namespace platform::shell_look
