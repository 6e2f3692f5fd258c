// The status line, the score panel, the time bar with its icon, and the goal
// panel's frame and lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/paint/board_paint.h"
#include "platform/draw/gfx_context.h"
#include "platform/draw/gfx_draw.h"
#include "platform/system/resources.h"
#include "platform/text/text.h"
#include "platform/text/text_draw.h"
#include "rules/panel/goal_panel.h"
#include "state/records.h"
#include "state/run_state.h"
#include "tests/support/client_screen.h"
#include "ui/colour_scheme.h"
#include "ui/game_fonts.h"
#include "ui/panels.h"
#include "ui/primitives.h"
#include "ui/screen_layout.h"

namespace {

using platform::Colour;

constexpr Colour Sentinel = platform::ColourFromHex(0xFF00FF);

class Panels : public ClientScreenTest {
protected:
    void SetUp() override {
        ClientScreenTest::SetUp();
        DealTestBoard("ABCDEFGHI" "JKLMNOPQR" "STUVWXYZA" "BCDEFGHIJ" "KLMNOPQRS" "TUVWXYZAB" "CDEFGHIJK" "LMNOPQRST");
        Fill(Sentinel);
    }
    // On the reference: the status panel with `text` at (5, 197) and, if
    // given, `marker` ending at x 146, in the status font on the panel's face.
    void DrawExpectedStatus(std::u16string_view text, std::u16string_view marker = {}) {
        OnReference([&] {
            DrawFramedBox(ScreenLayout::StatusPanel, Colours.StatusPanelFace, Colours.StatusPanelFrame);
            platform::SelectFont(CurrentDC, StatusFont);
            platform::SetBackgroundColour(CurrentDC, Colours.StatusPanelFace);
            platform::DrawText(CurrentDC, 5, 197, 0, nullptr, text);
            // The rest of the line is wiped from the text's advance on.
            const int end = 5 + platform::TextExtent(CurrentDC, text).Width;
            platform::Brush* face = platform::CreateSolidBrush(Colours.StatusPanelFace);
            platform::FillRectangle(CurrentDC, {end, 197, 147, 197 + StatusFontHeight}, face);
            platform::ReleaseBrush(face);
            if (!marker.empty()) {
                const int w = platform::TextExtent(CurrentDC, marker).Width;
                platform::DrawText(CurrentDC, 146 - w, 197, 0, nullptr, marker);
            }
        });
    }
};

struct BarCase {
    uint32_t Left;
    int Height;
    Colour ColourScheme::*Fill;
};

TEST_F(Panels, TimeBarHeightAndColourFollowTheTimeLeft) {
    const BarCase cases[] = {
        {120000, 180, &ColourScheme::TimeBarPlenty}, {60334, 91, &ColourScheme::TimeBarPlenty},
        {60333, 90, &ColourScheme::TimeBarMiddle},   {30334, 46, &ColourScheme::TimeBarMiddle},
        {30333, 45, &ColourScheme::TimeBarLow},      {334, 1, &ColourScheme::TimeBarLow},
        {333, 0, &ColourScheme::TimeBarLow},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.Left);
        Game.TimeRemaining = c.Left;  // Easy: the reserve is the time left
        EXPECT_EQ(DrawTimeBar(), c.Height == 0);
        for (int y = 12; y < 192; ++y)
            for (int x = 225; x < 232; ++x)
                ASSERT_EQ(At(x, y), y >= 192 - c.Height ? Colours.*c.Fill : Colours.TimeBarTrough) << x << "," << y;
        // The icon shows in the bar's colour: its top-left pixel is ink.
        EXPECT_EQ(At(218, 2), Colours.*c.Fill);
        EXPECT_EQ(At(223, 2), Colours.SideStripBackground);
        EXPECT_EQ(At(218, 3), Colours.SideStripBackground);
        EXPECT_EQ(At(224, 2), Colours.SideStripBackground);
    }
}

// Most ticks leave the bar as it is: they draw nothing, so nothing is
// composed or presented for it; a pixel less, or a strip filled over it,
// draws it again.
TEST_F(Panels, TheTimeBarIsDrawnOnlyWhenWhatItShowsChanges) {
    Game.TimeRemaining = 60334;  // 91 pixels
    DrawTimeBar();
    platform::TakeDrawnArea(CurrentDC);
    Game.TimeRemaining = 60900;  // still 91 pixels
    EXPECT_FALSE(DrawTimeBar());
    EXPECT_TRUE(platform::TakeDrawnArea(CurrentDC).Empty());

    Game.TimeRemaining = 60333;  // 90 pixels, another colour
    DrawTimeBar();
    EXPECT_FALSE(platform::TakeDrawnArea(CurrentDC).Empty());
    EXPECT_EQ(At(228, 192 - 90), Colours.TimeBarMiddle);
    EXPECT_EQ(At(228, 191 - 90), Colours.TimeBarTrough);
    EXPECT_EQ(At(218, 2), Colours.TimeBarMiddle);

    Game.TimeRemaining = 59000;  // 89 pixels, the same colour
    DrawTimeBar();
    EXPECT_EQ(At(228, 192 - 90), Colours.TimeBarTrough);
    EXPECT_EQ(At(228, 192 - 89), Colours.TimeBarMiddle);

    DrawSideStrip();  // fills the strip and draws the bar anew
    for (int y = 12; y < 192; ++y) ASSERT_EQ(At(229, y), y >= 192 - 89 ? Colours.TimeBarMiddle : Colours.TimeBarTrough) << y;
    EXPECT_EQ(At(218, 2), Colours.TimeBarMiddle);
}

TEST_F(Panels, TimeBarOfTheOtherPhases) {
    Game.Phase = PhaseGameOver;
    EXPECT_TRUE(DrawTimeBar());
    EXPECT_EQ(At(228, 191), Colours.TimeBarTrough);
    Game.Phase = PhaseIdle;
    EXPECT_FALSE(DrawTimeBar());
    EXPECT_EQ(At(228, 12), Colours.TimeBarPlenty);
    Game.Phase = PhaseRoundWon;
    Game.TimeRemaining = 30000;
    DrawTimeBar();
    EXPECT_EQ(At(228, 192 - 45), Colours.TimeBarLow);
    EXPECT_EQ(At(228, 191 - 45), Colours.TimeBarTrough);
}

TEST_F(Panels, TimeIconIsDrawnOnlyWhenItsColourIsOutOfDate) {
    DrawTimeBar();
    ASSERT_EQ(At(219, 2), Colours.TimeBarPlenty);
    // Paint over an ink pixel other than the one tested: the same colour again leaves it.
    platform::WritePixel(CurrentDC, 219, 2, Sentinel);
    Game.TimeRemaining = 100000;
    DrawTimeBar();
    EXPECT_EQ(At(219, 2), Sentinel);
    // A colour change redraws the whole icon.
    Game.TimeRemaining = 50000;
    DrawTimeBar();
    EXPECT_EQ(At(219, 2), Colours.TimeBarMiddle);
    // So does anything painted over the tested corner.
    platform::WritePixel(CurrentDC, 219, 2, Sentinel);
    platform::WritePixel(CurrentDC, 218, 2, Sentinel);
    DrawTimeBar();
    EXPECT_EQ(At(219, 2), Colours.TimeBarMiddle);
}

TEST_F(Panels, WithoutTheIconBitmapTheBarIsStillDrawn) {
    std::vector<platform::ResourceEntry> without_icon;
    for (const platform::ResourceEntry& e : platform::AllResources())
        if (!(e.Type == "BITMAP" && e.Id == 101)) without_icon.push_back(e);
    platform::OverrideResources(without_icon);
    EXPECT_FALSE(DrawTimeBar());
    platform::OverrideResources({});
    for (int y = 2; y < 9; ++y)
        for (int x = 218; x < 239; ++x) ASSERT_EQ(At(x, y), Sentinel) << x << "," << y;
    EXPECT_EQ(At(228, 12), Colours.TimeBarPlenty);
}

struct StatusCase {
    int32_t Phase;
    uint8_t Paused;
    int32_t Level;
    const char16_t* Text;
};

TEST_F(Panels, StatusLineNamesThePhaseAndTheLevel) {
    const StatusCase cases[] = {
        {PhaseIdle, 0, LevelMedium, u"Level: Medium"},   {PhaseIdle, 0, LevelEasy, u"Level: Easy"},
        {PhasePlaying, 1, LevelMedium, u"(PAUSED) - Med."}, {PhasePlaying, 1, LevelHard, u"(PAUSED) - Hard"},
        {PhaseReady, 1, LevelHard, u"Tap to begin"},     {PhaseRoundWon, 0, LevelEasy, u"Tap to continue"},
        {PhaseGameOver, 0, LevelEasy, u""},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(std::string(c.Text, c.Text + std::char_traits<char16_t>::length(c.Text)));
        Game.Phase = c.Phase;
        Game.Paused = c.Paused;
        Game.Level = c.Level;
        Fill(Sentinel);
        DrawStatusPanel();
        DrawExpectedStatus(c.Text);
        EXPECT_TRUE(SameAsReference(0, 193, 149, 26));
    }
}

TEST_F(Panels, StatusLineShowsThePickedWordAndItsValueEndingAtX146) {
    for (int i = 0; i < 4; ++i) Game.CurrentWord[i] = u"QUIT"[i];
    Game.WordLength = 4;
    DrawStatusPanel();
    DrawExpectedStatus(u"QUIT", u"(28)");
    EXPECT_TRUE(SameAsReference(0, 193, 149, 26));
    int rightmost = 0;
    for (int y = 197; y < 217; ++y)
        for (int x = 100; x < 147; ++x)
            if (At(x, y) != Colours.StatusPanelFace) rightmost = std::max(rightmost, x);
    EXPECT_LE(rightmost, 146);
    EXPECT_GE(rightmost, 143);

    // A shorter word wipes what the longer one left; nothing picked is a blank line.
    Game.WordLength = 0;
    Game.CurrentWord[0] = 0;
    DrawStatusText();
    for (int y = 197; y < 217; ++y)
        for (int x = 5; x < 147; ++x) ASSERT_EQ(At(x, y), Colours.StatusPanelFace) << x << "," << y;
}

TEST_F(Panels, AWordLengthBeyondTheWordShowsOnlyTheWord) {
    for (int i = 0; i < 26; ++i) Game.CurrentWord[i] = u'W';
    Game.WordLength = 100000;  // a damaged stored record
    DrawStatusText();
    int ink = 0;  // the word's letters are drawn
    for (int y = 197; y < 214; ++y)
        for (int x = 5; x < 40; ++x) ink += At(x, y) != Colours.StatusPanelFace;
    EXPECT_GT(ink, 20);
}

TEST_F(Panels, ScoreValueWaitsForThePanelAndWipesLongerScores) {
    Game.Score = 4242;
    DrawScoreValue();  // before the panel was ever drawn
    for (int y = 193; y < 219; ++y)
        for (int x = 149; x < 240; ++x) ASSERT_EQ(At(x, y), Sentinel);

    Game.Score = 1234567890;
    DrawScorePanel();
    int score_width = 0;
    OnReference([&] {
        platform::SelectFont(CurrentDC, PanelFont);
        score_width = platform::TextExtent(CurrentDC, u"Score:").Width;
    });
    const int expected_x = 149 + score_width + 5;
    EXPECT_EQ(ThisRun.ScoreValueX, expected_x);

    // After a new game: 0, and no digit of the long score remains.
    Game.Score = 0;
    DrawScoreValue();
    const int32_t x_before = ThisRun.ScoreValueX;
    OnReference([] { DrawScorePanel(); });
    EXPECT_EQ(ThisRun.ScoreValueX, x_before);
    EXPECT_TRUE(SameAsReference(149, 193, 91, 26));
}

TEST_F(Panels, GoalPanelIsFramedOnThreeSidesAndItsLinesWipeLongerText) {
    Game.Phase = PhaseIdle;
    DrawGoalPanel();
    EXPECT_EQ(At(0, 240), Colours.GoalPanelFrame);
    EXPECT_EQ(At(1, 240), Colours.GoalPanelFrame);
    EXPECT_EQ(At(238, 240), Colours.GoalPanelFrame);
    EXPECT_EQ(At(120, 267), Colours.GoalPanelFrame);
    EXPECT_EQ(At(120, 266), Colours.GoalPanelFrame);
    EXPECT_EQ(At(120, 219), Colours.GoalPanelFace);  // the top frame rows lie above the panel
    EXPECT_EQ(At(120, 218), Sentinel);

    const int long_width = DrawGoalLine(u"A long line of text across the panel", 2);
    const int short_width = DrawGoalLine(u"Short", 2);
    EXPECT_GT(long_width, short_width);
    const int y = 224 + PanelFontHeight;
    for (int j = y; j < y + PanelFontHeight; ++j)
        for (int x = 5 + short_width; x < 238; ++x) ASSERT_EQ(At(x, j), Colours.GoalPanelFace) << x << "," << j;
    // Line 1 sits at y 224, line 2 one panel-font line below it.
    OnReference([&] {
        DrawFramedBox({0, 217, 240, 268}, Colours.GoalPanelFace, Colours.GoalPanelFrame);
        platform::SelectFont(CurrentDC, PanelFont);
        platform::SetBackgroundColour(CurrentDC, Colours.GoalPanelFace);
        platform::DrawText(CurrentDC, 5, 224, 0, nullptr, u"Welcome to Tessaloom!");
        platform::DrawText(CurrentDC, 5, y, 0, nullptr, u"Short");
    });
    EXPECT_TRUE(SameAsReference(0, 219, 240, 49));
}

}  // namespace
