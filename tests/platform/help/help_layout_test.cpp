// Laying the help page out: lines that fit the width, words that wrap at
// blanks and only there, a word longer than a line cut into pieces that
// fit, list items indented under their marker, and the places of blocks
// and links.
#include <gtest/gtest.h>

#include <string>

#include "platform/draw/gfx_context.h"
#include "platform/help/help_layout.h"
#include "platform/help/help_page.h"
#include "platform/text/text.h"

namespace {

using namespace platform;
using namespace platform::help;

// Width measured here, independently of the layout's own measuring.
int Width(Font* font, std::u16string_view text) {
    DrawContext* dc = CreateCompatibleContext(nullptr);
    SelectFont(dc, font);
    const int width = TextExtent(dc, text).Width;
    ReleaseContext(dc);
    return width;
}

std::u16string LineText(const LaidLine& line) {
    std::u16string text;
    for (const LaidPiece& piece : line.Pieces) text += piece.Text;
    return text;
}

TEST(HelpLayout, WrapsAtBlanksWithinTheWidthAndKeepsEveryWord) {
    const std::u16string words =
        u"Each round has a goal. Meet it before the time runs out and you go on to the next round.";
    const HelpPage page = ParseHelpPage("<p>Each round has a goal. Meet it before the time runs out and you go on "
                                        "to the next round.</p>");
    const HelpFonts fonts = ChooseHelpFonts();
    constexpr int Narrow = 100;
    const LaidPage laid = LayOutHelpPage(page, fonts, Narrow);
    ASSERT_GT(laid.Lines.size(), 2u);
    std::u16string joined;
    for (const LaidLine& line : laid.Lines) {
        const std::u16string text = LineText(line);
        EXPECT_LE(Width(fonts.Text, text), Narrow) << std::string(text.begin(), text.end());
        EXPECT_NE(text.front(), u' ');
        EXPECT_NE(text.back(), u' ');
        joined += (joined.empty() ? u"" : u" ") + text;
    }
    EXPECT_EQ(joined, words);
    // Greedy: the next line's first word would not have fitted on the line before.
    for (size_t i = 0; i + 1 < laid.Lines.size(); ++i) {
        const std::u16string next = LineText(laid.Lines[i + 1]);
        const std::u16string longer = LineText(laid.Lines[i]) + u" " + next.substr(0, next.find(u' '));
        EXPECT_GT(Width(fonts.Text, longer), Narrow);
    }
    for (size_t i = 1; i < laid.Lines.size(); ++i) EXPECT_GT(laid.Lines[i].Top, laid.Lines[i - 1].Top);
}

TEST(HelpLayout, AWordLongerThanALineIsCutIntoPiecesThatFit) {
    const std::string word(300, 'W');
    const HelpFonts fonts = ChooseHelpFonts();
    const LaidPage laid = LayOutHelpPage(ParseHelpPage("<p>" + word + "</p>"), fonts, 120);
    ASSERT_GT(laid.Lines.size(), 2u);
    std::u16string joined;
    for (const LaidLine& line : laid.Lines) {
        EXPECT_LE(Width(fonts.Text, LineText(line)), 120);
        joined += LineText(line);
    }
    EXPECT_EQ(joined, std::u16string(300, u'W'));

    // A whole page of one word still lays out.
    const LaidPage huge = LayOutHelpPage(ParseHelpPage("<p>" + std::string(MaxPageBytes, 'i')), fonts, 222);
    EXPECT_GT(huge.Lines.size(), 1000u);
}

TEST(HelpLayout, ListItemsAreIndentedByTheirDepthAfterTheirMarker) {
    const HelpFonts fonts = ChooseHelpFonts();
    const LaidPage laid = LayOutHelpPage(
        ParseHelpPage("<p>text</p><ul><li>one<ol><li>inner</li></ol></li></ul>"), fonts, 222);
    ASSERT_EQ(laid.Lines.size(), 3u);
    const LaidLine& text = laid.Lines[0];
    const LaidLine& outer = laid.Lines[1];
    const LaidLine& inner = laid.Lines[2];
    EXPECT_EQ(text.MarkerX, -1);
    EXPECT_EQ(text.Pieces.at(0).X, 0);
    EXPECT_GT(outer.Pieces.at(0).X, 0);
    EXPECT_GT(inner.Pieces.at(0).X, outer.Pieces.at(0).X);
    EXPECT_TRUE(outer.Marker.empty());  // a bullet
    EXPECT_EQ(inner.Marker, u"1.");
    EXPECT_LT(outer.MarkerX, outer.Pieces[0].X);
    EXPECT_LE(inner.MarkerX + Width(fonts.Text, inner.Marker), inner.Pieces[0].X);
}

TEST(HelpLayout, BlocksAndLinksHaveTheirPlaces) {
    const HelpFonts fonts = ChooseHelpFonts();
    const HelpPage page = ParseHelpPage("<h1>Top</h1><p>Go to <a href=\"#end\">the end</a> now.</p><h2 id=end>End</h2>");
    const LaidPage laid = LayOutHelpPage(page, fonts, 222);
    ASSERT_EQ(laid.BlockTops.size(), 3u);
    EXPECT_EQ(laid.BlockTops[0], 0);
    EXPECT_LT(laid.BlockTops[1], laid.BlockTops[2]);
    EXPECT_GE(laid.Height, laid.BlockTops[2] + FontMetrics(fonts.Heading2).Height);
    ASSERT_EQ(laid.Links, (std::vector<std::string>{"end"}));
    // The link is where "Go to " ends, on the paragraph's line.
    const LaidLine& line = laid.Lines.at(1);
    const int start = Width(fonts.Text, u"Go to ");
    const int y = line.Top + 2;
    EXPECT_EQ(LinkAt(laid, {start + 1, y}), 0);
    EXPECT_EQ(LinkAt(laid, {start + Width(fonts.Text, u"the end") - 1, y}), 0);
    EXPECT_EQ(LinkAt(laid, {start - 2, y}), -1);
    EXPECT_EQ(LinkAt(laid, {start + 1, laid.Lines.at(0).Top + 2}), -1);
    EXPECT_EQ(LinkAt(laid, {start + 1, -5}), -1);
}

}  // namespace
