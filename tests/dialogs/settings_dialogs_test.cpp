// The Game Settings and About dialogs: when a level change asks first, what
// a refused question still applies, colours and sound on their own, and
// the About dialog's place.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialogs/about_dialog.h"
#include "dialogs/settings_dialog.h"
#include "platform/controls/control_ops.h"
#include "platform/lists/control_dropdown.h"
#include "platform/dialog/dialog_driver.h"
#include "platform/shell/shell.h"
#include "platform/shell/shell_input_panel.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"
#include "state/run_state.h"
#include "tests/support/dialog_test_fixture.h"

namespace {

using namespace platform;
using dialog_testing::GameDialogs;

// Drives the settings and About dialogs and checks what Done does to Game, Prefs, Colours and the
// main window's need to repaint. StartGame sets up a recognisable game, and Choose opens the
// dialog, picks from the three lists and presses Done. The level question comes up inside Done, so
// answer_ must be set before Choose is called; boxes_ then tells whether it was asked. Choose
// clears the repaint mark just before Done, so Repainting reports what Done itself caused.
constexpr char16_t LevelQuestion[] = u"Changing the skill level will start a new game.  Do you want to proceed?";

class SettingsDialogs : public GameDialogs {
protected:
    // A game under way at Medium, round 3.
    void StartGame(int32_t phase) {
        // These values differ from those of a new game, such as round 3 against 1 and score 777
        // against 0, so a kept game and a restarted one can be told apart.
        Game.Level = LevelMedium;
        Game.Phase = phase;
        Game.Round = 3;
        Game.Score = 777;
        Game.OffsetColumns = 1;
        Game.Paused = 1;
        Game.Board[0][0].Letter = u'Q';
    }
    // Opens the dialog, chooses as a tap would, and presses Done.
    void Choose(int level, int sound, int colours) {
        // A failed ASSERT leaves this helper but not the test that called it, so the caller's own
        // checks still run.
        ASSERT_NE(Open(SettingsDialogId, SettingsDialog), nullptr);
        // Each list must open on the value in force, with its item index equal to the stored
        // number.
        EXPECT_EQ(DropDownSelection(Control(LevelListId)), Game.Level);
        EXPECT_EQ(DropDownSelection(Control(SoundListId)), Prefs.SoundOn);
        EXPECT_EQ(DropDownSelection(Control(ColoursListId)), Prefs.ColourScheme);
        ChooseControlItem(Control(LevelListId), level);
        ChooseControlItem(Control(SoundListId), sound);
        ChooseControlItem(Control(ColoursListId), colours);
        // Opening the dialog and choosing items may already have marked the main window for
        // painting. Without this line Repainting could be true whatever Done did.
        ValidateWindow(ThisRun.MainWindow);
        Done();
        EXPECT_TRUE(DialogEnded(dialog_));
    }
    bool Repainting() const { return ThisRun.MainWindow->NeedsPaint; }
};

TEST_F(SettingsDialogs, TheListsHoldTheirItemsInStoredOrder) {
    ASSERT_NE(Open(SettingsDialogId, SettingsDialog), nullptr);
    EXPECT_TRUE(RectsEqual(WindowScreenRect(dialog_), DefaultWindowRect()));
    EXPECT_EQ(DropDownItemText(Control(LevelListId), 0), u"Easy");
    EXPECT_EQ(DropDownItemText(Control(LevelListId), 2), u"Hard");
    EXPECT_EQ(DropDownItemText(Control(SoundListId), 1), u"On");
    EXPECT_EQ(DropDownItemText(Control(ColoursListId), 1), u"Dark");
    EXPECT_EQ(FocusedWindow(), Control(LevelListId));
    EXPECT_EQ(DoneButtonWindow(), dialog_);
}

TEST_F(SettingsDialogs, ALevelChangeAsksOnlyWhileAGameIsUnderWay) {
    struct Case {
        int32_t Phase;
        bool Asks;
    };
    // A game that is idle or over has nothing to lose, so its level changes without a question.
    // The other three phases must ask first.
    const Case cases[] = {{PhaseIdle, false}, {PhaseGameOver, false}, {PhasePlaying, true},
                          {PhaseReady, true}, {PhaseRoundWon, true}};
    for (const Case& c : cases) {
        StartGame(c.Phase);
        // The cases share one fixture, so questions left from an earlier case would upset the
        // count.
        boxes_.clear();
        answer_ = AnswerYes;
        Choose(LevelHard, Prefs.SoundOn, Prefs.ColourScheme);
        ASSERT_EQ(boxes_.size(), c.Asks ? 1u : 0u) << "phase " << c.Phase;
        if (c.Asks) {
            EXPECT_EQ(boxes_[0], LevelQuestion);
            EXPECT_EQ(captions_[0], u"New Game");
        }
        // The result is the same whether the question was answered Yes or not asked: an idle new
        // game at Hard, in round 1 with no score.
        EXPECT_EQ(Game.Level, LevelHard);
        EXPECT_EQ(Game.Phase, PhaseIdle);
        EXPECT_EQ(Game.Round, 1);
        EXPECT_EQ(Game.Score, 0u);
        EXPECT_EQ(Game.Paused, 0);
        EXPECT_EQ(Game.OffsetColumns, 0);
        EXPECT_NE(Game.Board[0][0].Letter, u'Q') << "a fresh board was dealt";
        EXPECT_TRUE(Repainting());
        // Each pass opens a dialog of its own, so this one is destroyed first.
        DestroyWindow(dialog_);
    }
}

TEST_F(SettingsDialogs, ARefusedQuestionKeepsTheGameButAppliesSoundAndColours) {
    StartGame(PhasePlaying);
    const GameState before = Game;
    answer_ = AnswerNo;
    // Asks for Easy, sound off and the Dark colours in one go. The No applies to the level alone,
    // so the other two choices still take effect.
    Choose(LevelEasy, 0, 1);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(std::memcmp(&before, &Game, sizeof Game), 0);
    EXPECT_EQ(Prefs.SoundOn, 0);
    EXPECT_EQ(Prefs.ColourScheme, 1);
    // The stored scheme number is not enough; the colours used for drawing must have been switched
    // too.
    EXPECT_EQ(Colours.BoardGround, SchemeDark.BoardGround);
    EXPECT_TRUE(Repainting());
}

TEST_F(SettingsDialogs, TheSameLevelAgainLeavesTheGameAlone) {
    StartGame(PhasePlaying);
    const GameState before = Game;
    Choose(LevelMedium, Prefs.SoundOn, Prefs.ColourScheme);
    EXPECT_TRUE(boxes_.empty());
    // Choosing the level already in force must not restart the game, so each byte of its state has
    // to match the copy.
    EXPECT_EQ(std::memcmp(&before, &Game, sizeof Game), 0);
    EXPECT_FALSE(Repainting());
}

TEST_F(SettingsDialogs, OnlyTheColoursChangedRepaintsWithTheNewScheme) {
    StartGame(PhaseReady);
    const GameState before = Game;
    Choose(LevelMedium, Prefs.SoundOn, 1);
    EXPECT_EQ(Prefs.ColourScheme, 1);
    EXPECT_EQ(Colours.TileFace, SchemeDark.TileFace);
    EXPECT_EQ(std::memcmp(&before, &Game, sizeof Game), 0);
    EXPECT_TRUE(Repainting());
}

TEST_F(SettingsDialogs, OnlyTheSoundChangedRepaintsNothing) {
    // Sound is turned on first so that choosing 0 is a real change.
    Prefs.SoundOn = 1;
    Choose(Game.Level, 0, Prefs.ColourScheme);
    EXPECT_EQ(Prefs.SoundOn, 0);
    EXPECT_FALSE(Repainting());
}

TEST_F(SettingsDialogs, TheAboutDialogIs32PixelsShortAndSitsOnTheInputPanel) {
    ASSERT_NE(Open(AboutDialogId, AboutDialog), nullptr);
    const Rect box = WindowScreenRect(dialog_);
    EXPECT_EQ(box.Bottom - box.Top, DialogUnitsToPixelsY(81) - AboutShrink);
    EXPECT_EQ(box.Left, 0);
    EXPECT_EQ(box.Right, ScreenSize().Width);
    EXPECT_EQ(box.Bottom, InputPanelRect().Top);
    EXPECT_EQ(DoneButtonWindow(), dialog_);
    // The program's icon is drawn at the left of the product line.
    const Rect icon = DialogUnitsToRect(6, 8, 16, 16);
    // Counts the pixels in the 16 by 16 icon area that differ from the window colour. More than 40
    // of the 256 must differ, so a few stray dots do not pass for an icon.
    int inked = 0;
    for (int y = icon.Top; y < icon.Top + 16; ++y)
        for (int x = icon.Left; x < icon.Left + 16; ++x)
            if (WindowPixel(dialog_, x, y) != SystemColour(SystemColourRole::Window)) ++inked;
    EXPECT_GT(inked, 40);
    Done();
    EXPECT_TRUE(DialogEnded(dialog_));
}

// The About box's lines, the version's among them: the project's version.
TEST_F(SettingsDialogs, TheAboutDialogShowsTheProjectVersion) {
    ASSERT_NE(Open(AboutDialogId, AboutDialog), nullptr);
    // All the lines that start with Version are collected and the whole list is compared, so a
    // second such line fails as surely as a missing one.
    std::vector<std::u16string> versionLines;
    for (const Window* child : dialog_->Children)
        if (ControlTextView(child).starts_with(u"Version")) versionLines.emplace_back(ControlTextView(child));
    const std::string version = TESSALOOM_VERSION;
    // The version is widened one character at a time, which is right for plain ASCII text.
    EXPECT_EQ(versionLines, std::vector<std::u16string>{u"Version " + std::u16string(version.begin(), version.end())});
    Done();
}

TEST_F(SettingsDialogs, TheRunnersEndOnDone) {
    int step = 0;
    std::vector<int> seen;
    headless::SetInputSource([&] {
        // Calls 0 and 1 each press Done, one for each dialog; from the third call on there is no
        // input.
        if (step++ > 1) return false;
        seen.push_back(TopDialogId());
        return PressDoneButton();
    });
    RunSettingsDialog();
    RunAboutDialog();
    EXPECT_EQ(seen, (std::vector<int>{SettingsDialogId, AboutDialogId}));
    EXPECT_EQ(TopDialog(), nullptr);
}

}  // namespace
