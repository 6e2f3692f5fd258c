// Laying the help page out in lines: each block wrapped at blanks to a
// width, in the platform's baked fonts, with where each block and each link
// lands. Pure arithmetic on the fonts' advances; the viewer draws the lines.
#pragma once

#include <string>
#include <vector>

#include "platform/geometry/geometry.h"
#include "platform/help/help_page.h"
#include "platform/text/text.h"

namespace platform::help {

// The faces the page is shown in. The baked fonts are upright only, so
// italic text is the text font in its own colour.
struct HelpFonts {
    Font* Text = nullptr;
    Font* Bold = nullptr;
    Font* Heading1 = nullptr;
    Font* Heading2 = nullptr;
    Font* Heading3 = nullptr;
};
HelpFonts ChooseHelpFonts();

constexpr Colour HelpTextColour = ColourFromHex(0x000000);
constexpr Colour HelpHeadingColour = ColourFromHex(0x1F3F7A);
constexpr Colour HelpItalicColour = ColourFromHex(0x8B1A1A);
constexpr Colour HelpLinkColour = ColourFromHex(0x0645AD);

// A piece of one line in one font and colour; X from the left of the text.
struct LaidPiece {
    int X = 0;
    std::u16string Text;
    Font* Face = nullptr;
    Colour Ink = HelpTextColour;
    int Link = -1;  // index into LaidPage::Links, or -1
};

struct LaidLine {
    int Top = 0;     // from the top of the page
    int Height = 0;
    int Ascent = 0;  // of the tallest piece: pieces share this baseline
    int MarkerX = -1;     // a list item's first line: X of its marker, else -1
    std::u16string Marker; // the number of an ordered item ("3."); empty: a bullet square
    std::vector<LaidPiece> Pieces;
};

struct LaidPage {
    std::vector<LaidLine> Lines;
    std::vector<int> BlockTops;  // per block: the Top of its first line
    std::vector<std::string> Links;  // link targets (anchor names)
    int Height = 0;              // of the whole page
};

// Wraps every block to `width` pixels. A word wider than a line is cut
// where it must be.
LaidPage LayOutHelpPage(const HelpPage& page, const HelpFonts& fonts, int width);

// The width of a piece in its font.
int PieceWidth(const LaidPiece& piece);

// The link under the point (page coordinates, x from the left of the text);
// -1 for none.
int LinkAt(const LaidPage& laid, Point p);

}  // namespace platform::help
