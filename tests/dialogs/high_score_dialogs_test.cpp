// The high-score dialogs: the texts of the table's columns, the name entry
// (the entry made when it opens, nine characters kept), and the table
// dialog's tabs, separating rows, owner-drawn tabs and Reset.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/main_window_view.h"
#include "dialogs/high_score_list.h"
#include "dialogs/high_score_name_dialog.h"
#include "dialogs/high_score_table_dialog.h"
#include "platform/lists/control_listview.h"
#include "platform/controls/control_notices.h"
#include "platform/controls/control_ops.h"
#include "platform/lists/control_tab.h"
#include "platform/dialog/dialog_driver.h"
#include "platform/shell/shell_input_panel.h"
#include "platform/store/store.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"
#include "rules/game_flow.h"
#include "rules/game_view.h"
#include "rules/high_score_insert.h"
#include "state/run_state.h"
#include "tests/support/dialog_test_fixture.h"
#include "ui/current_dc.h"

namespace {

using namespace platform;
using dialog_testing::GameDialogs;

// Tests the high-score texts and dialogs by planting rows in Prefs, setting Game and ThisRun,
// acting on the controls, and reading back both the controls and that shared state. Entry builds
// the planted rows; it zeroes the record first, so a name shorter than the field ends in a zero,
// and it does not check the name's length. InsertHighScore must run before the name dialog opens,
// or Done has no entry to name. Most tests open a dialog through the fixture and act on it
// directly, while the last two run the dialogs modally and answer from an input source.
HighScoreEntry Entry(const char16_t* name, uint32_t score, int32_t round, uint16_t year, uint8_t month, uint8_t day) {
    HighScoreEntry entry{};
    std::char_traits<char16_t>::copy(entry.Name, name, std::char_traits<char16_t>::length(name));
    entry.Score = score;
    entry.Round = round;
    entry.Year = year;
    entry.Month = month;
    entry.Day = day;
    return entry;
}

TEST(HighScoreTexts, ScoresShowWholeUpTo99999ThenInRoundedThousands) {
    // From 100000 on, the score is rounded to the nearest thousand with halves going up: 100499
    // gives 100k and 100500 gives 101k. There is no unit above k, so 999500 becomes 1000k. The
    // last case is the largest 32-bit score, where adding 500 in 32 bits before dividing would
    // wrap to 499 and show 0k.
    const std::pair<uint32_t, const char16_t*> cases[] = {
        {0, u"--"},         {1, u"1"},          {99999, u"99999"},       {100000, u"100k"},
        {100499, u"100k"},  {100500, u"101k"},  {999500, u"1000k"},      {4294967295u, u"4294967k"},
    };
    for (const auto& [score, text] : cases) EXPECT_EQ(HighScoreScoreText(score), text) << score;
}

TEST(HighScoreTexts, DatesShowMonthDayAndTwoDigitYear) {
    struct Case {
        uint16_t Year;
        uint8_t Month, Day;
        const char16_t* Text;
    };
    // Month and day have no leading zero, but the year is padded to two digits, so 2000 ends in
    // 00. The last case has a valid month and day, which shows that a zero year is enough to give
    // dashes.
    const Case cases[] = {{2004, 7, 28, u"7/28/04"}, {2010, 12, 1, u"12/1/10"}, {2000, 1, 5, u"1/5/00"},
                          {2000, 11, 30, u"11/30/00"}, {0, 7, 28, u"--"}};
    for (const Case& c : cases) {
        EXPECT_EQ(HighScoreDateText(Entry(u"", 1, 1, c.Year, c.Month, c.Day)), c.Text) << c.Year;
    }
}

TEST(HighScoreTexts, EmptyNamesAndRoundsShowAsDashes) {
    EXPECT_EQ(HighScoreNameText(Entry(u"", 1, 1, 1, 1, 1)), u"--");
    EXPECT_EQ(HighScoreNameText(Entry(u"Ann", 1, 1, 1, 1, 1)), u"Ann");
    HighScoreEntry unterminated = Entry(u"", 1, 1, 1, 1, 1);
    // Fills the whole name field, leaving no terminator. The text must then stop after the field's
    // ten units instead of reading on into whatever follows.
    for (char16_t& c : unterminated.Name) c = u'z';
    EXPECT_EQ(HighScoreNameText(unterminated), std::u16string(10, u'z'));
    EXPECT_EQ(HighScoreRoundText(0), u"--");
    EXPECT_EQ(HighScoreRoundText(12), u"12");
}

class HighScoreDialogs : public GameDialogs {
protected:
    void SetUp() override {
        GameDialogs::SetUp();
        InstallMainWindowView();  // the end of a game runs on the real view
    }
    std::u16string Cell(int row, int column) { return std::u16string(ListViewItemText(Control(HighScoreListId), row, column)); }
    // Only the selected bit of the row's state is asked for, so other state bits do not make a row
    // count as selected.
    bool RowSelected(int row) { return ListViewItemState(Control(HighScoreListId), row, ListItemSelected) != 0; }
};

TEST_F(HighScoreDialogs, AScoreTyingTwoEntriesGoesBelowThemAndIsNamedOnDone) {
    HighScoreEntry (&table)[HighScoresPerLevel] = Prefs.HighScoreTable[LevelHard];
    table[0] = Entry(u"A", 500, 5, 2003, 1, 1);
    table[1] = Entry(u"B", 400, 4, 2003, 1, 2);
    table[2] = Entry(u"C", 400, 4, 2003, 1, 3);
    table[3] = Entry(u"D", 300, 3, 2003, 1, 4);
    Game.Level = LevelHard;
    Game.Score = 400;
    Game.Round = 7;
    // The new 400 does not beat either stored 400, so it passes below B and C but stays above D's
    // 300. That is index 3, and D moves down to index 4.
    ASSERT_EQ(InsertHighScore(), 3);

    ASSERT_NE(Open(HighScoreNameDialogId, HighScoreNameDialog), nullptr);
    EXPECT_EQ(ControlTextView(Control(RoundTextId)), u"7");
    EXPECT_EQ(ControlTextView(Control(ScoreTextId)), u"400");
    // The entry exists from the moment the dialog opens, with an empty name.
    EXPECT_EQ(table[3].Name[0], 0);
    EXPECT_EQ(table[3].Score, 400u);
    EXPECT_EQ(table[3].Round, 7);
    // Nothing in this test sets a date, so 28 July 2004 has to come from a clock fixed outside it.
    // With the real date these three checks would fail.
    EXPECT_EQ(table[3].Year, 2004);
    EXPECT_EQ(table[3].Month, 7);
    EXPECT_EQ(table[3].Day, 28);
    EXPECT_EQ(std::u16string(table[4].Name), u"D");
    EXPECT_EQ(table[4].Score, 300u);

    // The edit must have the focus as soon as the dialog opens, because the typing below goes to
    // whichever edit is focused.
    ASSERT_EQ(FocusedEdit(), Control(NameEditId));
    // The edit takes nine characters and refuses the rest, so what shows is
    // what is stored.
    ASSERT_TRUE(TypeIntoFocusedEdit(u"Abcdefghijkl"));
    EXPECT_EQ(ControlTextView(Control(NameEditId)), u"Abcdefghi");
    // Character 8 is backspace. It removes the i and leaves eight characters, so x fits as the
    // ninth and y is refused.
    SendToWindow(Control(NameEditId), MsgChar, 8);
    TypeIntoFocusedEdit(u"xy");
    EXPECT_EQ(ControlTextView(Control(NameEditId)), u"Abcdefghx");
    Done();
    EXPECT_TRUE(DialogEnded(dialog_));
    EXPECT_EQ(std::u16string(table[3].Name), u"Abcdefghx");
    // C is the tied entry directly above the new one, so a name stored one index too high would
    // show here.
    EXPECT_EQ(std::u16string(table[2].Name), u"C");
}

TEST_F(HighScoreDialogs, TheNameEntrySitsAboveTheInputPanelAcrossTheScreen) {
    Game.Score = 10;
    // Index 0 needs a table with no score of 10 or more, so this test relies on the state the
    // fixture starts with.
    ASSERT_EQ(InsertHighScore(), 0);
    ASSERT_NE(Open(HighScoreNameDialogId, HighScoreNameDialog), nullptr);
    const Rect box = WindowScreenRect(dialog_);
    EXPECT_EQ(box.Left, 0);
    EXPECT_EQ(box.Right, 240);
    // The bottom edge is tied to the top of the input panel, so the height of 72 dialog units
    // decides where the top edge falls.
    EXPECT_EQ(box.Bottom, InputPanelRect().Top);
    EXPECT_EQ(box.Bottom - box.Top, DialogUnitsToPixelsY(72));
    EXPECT_EQ(DoneButtonWindow(), dialog_);
}

TEST_F(HighScoreDialogs, ANameDialogWithoutAnEntryChangesNoTable) {
    // InsertHighScore is left out on purpose here, so no entry is waiting for a name. The whole of
    // Prefs is compared, so a stray write to another preference fails the test as well as one to a
    // table.
    const Preferences before = Prefs;
    ASSERT_NE(Open(HighScoreNameDialogId, HighScoreNameDialog), nullptr);
    TypeIntoFocusedEdit(u"Zed");
    Done();
    EXPECT_EQ(std::memcmp(&before, &Prefs, sizeof Prefs), 0);
}

TEST_F(HighScoreDialogs, TheTableShowsTheGamesLevelWithTheNewEntrySelected) {
    Prefs.HighScoreTable[LevelMedium][0] = Entry(u"Ann", 123456, 9, 2004, 7, 28);
    Prefs.HighScoreTable[LevelMedium][1] = Entry(u"Bob", 99999, 8, 2010, 12, 1);
    Prefs.HighScoreTable[LevelHard][0] = Entry(u"Hal", 42, 1, 2000, 1, 5);
    Game.Level = LevelMedium;
    // The index is set by hand in place of an insertion. It counts entries, not list rows, so
    // entry 1 is expected to be selected in row 2.
    ThisRun.NewHighScoreIndex = 1;
    ASSERT_NE(Open(HighScoreTableDialogId, HighScoreTableDialog), nullptr);
    EXPECT_TRUE(RectsEqual(WindowScreenRect(dialog_), DefaultWindowRect()));
    EXPECT_EQ(ThisRun.ShownTableLevel, LevelMedium);
    // The tabs stand in the order of the level values, so a level can be used directly as a tab
    // index.
    EXPECT_EQ(TabSelection(Control(LevelTabsId)), LevelMedium);
    EXPECT_EQ(TabItemCount(Control(LevelTabsId)), 3);
    // Entry k sits in row 2k with a separating row between neighbours. Five entries therefore take
    // rows 0, 2, 4, 6 and 8, and four separators bring the count to nine.
    ASSERT_EQ(ListViewItemCount(Control(HighScoreListId)), 9);
    EXPECT_EQ(ListViewColumnCount(Control(HighScoreListId)), 4);

    // Ann's 123456 is shortened to 123k while Bob's 99999 is the largest score still shown whole.
    // The third entry was not planted and must show dashes in all four columns.
    const char16_t* rows[][4] = {{u"Ann", u"123k", u"9", u"7/28/04"},
                                 {u"Bob", u"99999", u"8", u"12/1/10"},
                                 {u"--", u"--", u"--", u"--"}};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(Cell(2 * k, c), rows[k][c]) << "entry " << k << " column " << c;
    EXPECT_EQ(Cell(1, 0), u"");  // the separating rows stay empty
    EXPECT_TRUE(RowSelected(2));
    // The list moved one pixel left and grew one pixel wider.
    const Rect list = Control(HighScoreListId)->Bounds;
    // The left edge moves out by one pixel while the right edge stays at 3 + 132 dialog units,
    // which is what makes the list wider.
    EXPECT_EQ(list.Left, DialogUnitsToPixelsX(3) - 1);
    EXPECT_EQ(list.Right, DialogUnitsToPixelsX(3 + 132));
    EXPECT_EQ(CommonControlsVersion(Control(HighScoreListId)), 0x20c);
}

TEST_F(HighScoreDialogs, SeparatingRowsNeverStaySelected) {
    Game.Level = LevelEasy;
    ASSERT_NE(Open(HighScoreTableDialogId, HighScoreTableDialog), nullptr);
    Window* list = Control(HighScoreListId);
    // The choice itself succeeds, yet row 3 is odd and so a separator, and its selection must be
    // gone by the time the call returns.
    ASSERT_TRUE(ChooseControlItem(list, 3));
    EXPECT_FALSE(RowSelected(3));
    ASSERT_TRUE(ChooseControlItem(list, 2));
    EXPECT_TRUE(RowSelected(2));
    // A tap on row 5 deselects row 2 and does not keep row 5.
    const Rect row5 = ListViewRowRect(list, 5);
    // The row's rectangle is in the list's own coordinates while a tap is given in screen
    // coordinates, so the point is converted. Three pixels below the top edge keeps it inside row
    // 5.
    const Point at = ClientToScreen(list, {20, row5.Top + 3});
    headless::PushTap(at.X, at.Y);
    // The tap has to be processed before the selection is checked, or row 2 would still be
    // selected from the step above.
    testing_support::RunUntilIdle();
    EXPECT_FALSE(RowSelected(5));
    EXPECT_FALSE(RowSelected(2));
}

TEST_F(HighScoreDialogs, SwitchingTabsRefillsTheListAndDropsTheSelection) {
    Prefs.HighScoreTable[LevelMedium][0] = Entry(u"Med", 300, 3, 2004, 7, 28);
    Prefs.HighScoreTable[LevelHard][0] = Entry(u"Hard", 200, 2, 2004, 7, 28);
    Game.Level = LevelMedium;
    ThisRun.NewHighScoreIndex = 0;
    ASSERT_NE(Open(HighScoreTableDialogId, HighScoreTableDialog), nullptr);
    Window* tabs = Control(LevelTabsId);
    // Row 0 must start out selected, or the later checks that it is not selected would prove
    // nothing.
    ASSERT_TRUE(RowSelected(0));

    ASSERT_TRUE(ChooseControlItem(tabs, LevelHard));
    EXPECT_EQ(ThisRun.ShownTableLevel, LevelHard);
    EXPECT_EQ(Cell(0, 0), u"Hard");
    EXPECT_FALSE(RowSelected(0));

    // Back to Medium: refilled, and the new entry's row stays unselected.
    Prefs.HighScoreTable[LevelMedium][0].Score = 301;
    const Rect medium = TabItemRect(tabs, LevelMedium);
    // The first switch used ChooseControlItem; this one taps the middle of the tab, so switching
    // by a screen tap is covered too.
    const Point at = ClientToScreen(tabs, {(medium.Left + medium.Right) / 2, 8});
    headless::PushTap(at.X, at.Y);
    testing_support::RunUntilIdle();
    EXPECT_EQ(ThisRun.ShownTableLevel, LevelMedium);
    EXPECT_EQ(Cell(0, 0), u"Med");
    EXPECT_EQ(Cell(0, 1), u"301");
    EXPECT_FALSE(RowSelected(0));
}

TEST_F(HighScoreDialogs, TheChosenTabIsWhiteAndTheOthersButtonFace) {
    Game.Level = LevelHard;
    ASSERT_NE(Open(HighScoreTableDialogId, HighScoreTableDialog), nullptr);
    Window* tabs = Control(LevelTabsId);
    // A tab's rectangle is relative to the tab control, so the control's own position is added to
    // get a point in the dialog.
    auto pixelIn = [&](int tab) {
        const Rect r = TabItemRect(tabs, tab);
        // Inside the fill (below its top 3 rows) and left of any text.
        return WindowPixel(dialog_, tabs->Bounds.Left + r.Left + 2, tabs->Bounds.Top + r.Top + 5);
    };
    EXPECT_EQ(pixelIn(LevelHard), ColourFromHex(0xFFFFFF));
    EXPECT_EQ(pixelIn(LevelEasy), SystemColour(SystemColourRole::ButtonFace));
    EXPECT_EQ(pixelIn(LevelMedium), SystemColour(SystemColourRole::ButtonFace));
}

TEST_F(HighScoreDialogs, ResetClearsOnlyTheTableShownAfterYes) {
    // Each table is filled, so clearing the wrong one would show. Scores fall by one per entry,
    // from 1000 at index 0 to 996 at index 4.
    for (int level = 0; level < HighScoreLevels; ++level)
        for (int k = 0; k < HighScoresPerLevel; ++k)
            Prefs.HighScoreTable[level][k] = Entry(u"Someone", 1000u - k, 3, 2004, 7, 28);
    Game.Level = LevelMedium;
    ASSERT_NE(Open(HighScoreTableDialogId, HighScoreTableDialog), nullptr);
    // The game stays at Medium while the Hard tab is shown, so Reset must follow the tab and not
    // the game's level.
    ASSERT_TRUE(ChooseControlItem(Control(LevelTabsId), LevelHard));

    // The answer has to be set before the command is sent, because the question is asked and
    // answered while the command is handled.
    answer_ = AnswerNo;
    SendToWindow(dialog_, MsgCommand, ResetButtonId, reinterpret_cast<intptr_t>(Control(ResetButtonId)));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(captions_[0], u"Reset High Scores");
    EXPECT_EQ(boxes_[0], u"Do you want to reset the high scores for the skill level displayed?");
    EXPECT_EQ(Prefs.HighScoreTable[LevelHard][0].Score, 1000u);

    answer_ = AnswerYes;
    SendToWindow(dialog_, MsgCommand, ResetButtonId, reinterpret_cast<intptr_t>(Control(ResetButtonId)));
    // Clearing a name means zeroing its first unit, which is enough for the name to count as empty
    // and show as dashes.
    for (const HighScoreEntry& entry : Prefs.HighScoreTable[LevelHard]) {
        EXPECT_EQ(entry.Name[0], 0);
        EXPECT_EQ(entry.Name[1], u'o');  // the rest of the name stays
        EXPECT_EQ(entry.Score, 0u);
        EXPECT_EQ(entry.Round, 0);
        EXPECT_EQ(entry.Year, 0);
        EXPECT_EQ(entry.Month, 0);
        EXPECT_EQ(entry.Day, 0);
    }
    // The open list must show the cleared table at once, without the dialog being opened again.
    EXPECT_EQ(Cell(0, 0), u"--");
    EXPECT_EQ(Prefs.HighScoreTable[LevelMedium][0].Score, 1000u);
    EXPECT_EQ(Prefs.HighScoreTable[LevelEasy][4].Score, 996u);
}

TEST_F(HighScoreDialogs, TheRunnersOpenModallyOverTheMainWindowAndEndOnDone) {
    Game.Score = 50;
    ASSERT_EQ(InsertHighScore(), 0);
    int step = 0;
    int sawName = 0, sawTable = 0;
    // Each call moves one step on: the first answers the name dialog, the second the table dialog,
    // and later calls report that there is no more input.
    headless::SetInputSource([&] {
        switch (step++) {
        case 0:
            sawName = TopDialogId();
            TypeIntoFocusedEdit(u"Kim");
            return PressDoneButton();
        case 1:
            sawTable = TopDialogId();
            return PressDoneButton();
        default:
            return false;
        }
    });
    // Each runner returns after its dialog has ended, so the dialog ids have to be noted inside
    // the input source while the dialogs are still up.
    RunHighScoreNameDialog();
    RunHighScoreTableDialog();
    EXPECT_EQ(sawName, HighScoreNameDialogId);
    EXPECT_EQ(sawTable, HighScoreTableDialogId);
    EXPECT_EQ(std::u16string(Prefs.HighScoreTable[Game.Level][0].Name), u"Kim");
    EXPECT_EQ(TopDialog(), nullptr);
    // The main window must be enabled again after the modal dialogs close, or it would take no
    // input.
    EXPECT_TRUE(ThisRun.MainWindow->Enabled);
}

TEST_F(HighScoreDialogs, TheEndOfAGameNamesTheEntrySavesAndShowsItSelected) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test processes running at the same time from sharing
    // a store. Leftovers under the same name are removed before use.
    const fs::path store = fs::temp_directory_path() / ("tessaloom-hand-off-" + std::to_string(::getpid()));
    fs::remove_all(store);
    SetStoreRoot(store.string());
    // A stored 5000 stays above the new 900, so the new entry gets index 1 and list row 2, not the
    // first row, which could be selected by default.
    Prefs.HighScoreTable[LevelEasy][0] = Entry(u"Top", 5000, 9, 2003, 1, 1);
    Game.Level = LevelEasy;
    Game.Phase = PhaseGameOver;
    Game.Score = 900;
    Game.Round = 4;
    std::vector<int> dialogs;
    std::u16string storedName;
    bool newRowSelected = false;
    int step = 0;
    headless::SetInputSource([&] {
        switch (step++) {
        case 0:
            dialogs.push_back(TopDialogId());
            TypeIntoFocusedEdit(u"Lee");
            return PressDoneButton();
        case 1: {
            dialogs.push_back(TopDialogId());
            // Saved between the two dialogs.
            std::ifstream file(store / "Quorvale Software" / "Tessaloom" / "Preferences", std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            // The bytes are copied only when the file has exactly the size of Preferences.
            // Otherwise the record stays zeroed, the stored name is empty, and the comparison with
            // Lee fails below.
            Preferences saved{};
            if (bytes.size() == sizeof saved) std::memcpy(&saved, bytes.data(), sizeof saved);
            storedName = saved.HighScoreTable[LevelEasy][1].Name;
            // The control is looked up through the top dialog, because OfferHighScore opened this
            // one and the fixture's Open did not.
            newRowSelected = ListViewItemState(TopDialogControl(HighScoreListId), 2, ListItemSelected) != 0;
            return PressDoneButton();
        }
        default:
            return false;
        }
    });
    {
        // The inner block ends the drawing before the checks below, which expect no current device
        // context and none outstanding.
        MainWindowDrawing drawing;
        OfferHighScore();
    }
    SetStoreRoot("");
    fs::remove_all(store);
    EXPECT_EQ(dialogs, (std::vector<int>{HighScoreNameDialogId, HighScoreTableDialogId}));
    EXPECT_EQ(storedName, u"Lee");
    EXPECT_TRUE(newRowSelected);
    EXPECT_EQ(std::u16string(Prefs.HighScoreTable[LevelEasy][1].Name), u"Lee");
    // The index must be cleared once the table has been shown, or a later table dialog could
    // select this game's row again.
    EXPECT_EQ(ThisRun.NewHighScoreIndex, NoHighScoreEntry);
    EXPECT_EQ(CurrentDC, nullptr);
    EXPECT_EQ(OutstandingWindowContexts(), 0);
}

}  // namespace
