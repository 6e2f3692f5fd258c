// The shell on the headless backend: the menu bar and its pop-ups, message
// boxes in their nested loop, the navigation bar's Done button and the
// input panel, with the activation and focus they must leave alone.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/dialog/dialog_message_box.h"
#include "platform/headless/headless_backend.h"
#include "platform/message/message.h"
#include "platform/system/resources.h"
#include "platform/shell/shell.h"
#include "platform/shell/shell_input_panel.h"
#include "platform/shell/shell_menu_bar.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"
#include "tests/support/window_recorder.h"

namespace {

using namespace platform;
using namespace testing_support;

// Drives the shell by queued input: a test pushes taps, RunUntilIdle delivers them, and the checks
// then read the shell's state and the messages logged for a window. The fixture gives each test an
// active main window that owns the bars and boxes. A message box does not return until its own
// loop ends, so its input comes from a Steps source called from inside that loop. The log keeps
// growing until ClearLog, so tests that count messages must clear it first or allow for the
// earlier ones.
Point Centre(const Rect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// One call of the input source per step; false at the end.
struct Steps {
    std::vector<std::function<void()>> List;
    size_t Next = 0;
    bool operator()() {
        if (Next >= List.size()) return false;
        // Next moves on before the step runs, so a step that led back into the input source would
        // get the following step, not itself again.
        List[Next++]();
        return true;
    }
};

class Shell : public testing::Test {
protected:
    // The backend must be in place before the shell and the window are made on it. The window has
    // to be active from the start, because the tests check that the shell leaves the activation
    // with it or gives it back.
    void SetUp() override {
        headless::InstallHeadless(0);
        ClearLog();
        ASSERT_TRUE(StartShell());
        main_ = MakeWindow({});
        ASSERT_NE(main_, nullptr);
        ASSERT_EQ(ActiveWindow(), main_);
    }
    void TearDown() override {
        // The shell goes first, while the backend it runs on is still installed.
        StopShell();
        headless::UninstallHeadless();
    }

    // Returns null when the bar's resources cannot be loaded, so callers check it before use.
    Window* MakeBar() {
        MenuBarSpec spec;
        spec.Owner = main_;
        spec.BarResourceId = 220;
        return CreateMenuBar(spec);
    }

    // Gives the whole WParam of the commands logged for main_ since the last ClearLog, in order of
    // arrival, so a stray or repeated command also fails a comparison.
    std::vector<uintptr_t> Commands() const {
        std::vector<uintptr_t> out;
        for (const Received& r : Of(main_, MsgCommand)) out.push_back(r.WParam);
        return out;
    }

    Window* main_ = nullptr;
};

TEST_F(Shell, MenuButtonsOpenTheirPopupsUpwardAndItemsPostTheirCommands) {
    Window* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(RectsEqual(WindowScreenRect(bar), {0, 294, 240, 320}));
    ASSERT_EQ(MenuBarButtonCount(bar), 2);

    ClearLog();
    // Only X depends on the button; 306 lies within the bar's rows, 294 to 320.
    headless::PushTap(Centre(MenuBarButtonRect(bar, 0)).X, 306);
    RunUntilIdle();
    ASSERT_NE(OpenMenuPopup(), nullptr);
    const Rect popup = WindowScreenRect(OpenMenuPopup());
    EXPECT_EQ(popup.Bottom, 294) << "it opens upward from the bar";
    EXPECT_EQ(ActiveWindow(), main_) << "bar and pop-up never take the activation";
    EXPECT_TRUE(Of(main_, MsgActivate).empty());

    // Items in order: New Game, Game Settings, High Scores, separator, Exit.
    EXPECT_FALSE(ChooseMenuPopupItem(3));
    const Point exitItem = Centre(MenuPopupItemRect(4));
    headless::PushTap(exitItem.X, exitItem.Y);
    RunUntilIdle();
    EXPECT_EQ(OpenMenuPopup(), nullptr);
    EXPECT_EQ(Commands(), (std::vector<uintptr_t>{208}));

    headless::PushTap(Centre(MenuBarButtonRect(bar, 1)).X, 306);
    RunUntilIdle();
    const Point aboutItem = Centre(MenuPopupItemRect(1));
    headless::PushTap(aboutItem.X, aboutItem.Y);
    RunUntilIdle();
    // The log was not cleared in between, so the 208 from Exit still stands before the 200 from
    // the second pop-up.
    EXPECT_EQ(Commands(), (std::vector<uintptr_t>{208, 200}));
}

TEST_F(Shell, APressOutsideAnOpenPopupOnlyClosesIt) {
    Window* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    headless::PushTap(10, 306);
    RunUntilIdle();
    ASSERT_NE(OpenMenuPopup(), nullptr);
    headless::PushTap(120, 60);  // on the main window
    RunUntilIdle();
    EXPECT_EQ(OpenMenuPopup(), nullptr);
    EXPECT_TRUE(Of(main_, MsgLButtonDown).empty()) << "the press is eaten";
    // A second press on the open button closes its pop-up too.
    headless::PushTap(10, 306);
    headless::PushTap(10, 306);
    RunUntilIdle();
    EXPECT_EQ(OpenMenuPopup(), nullptr);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(Shell, TheMenuIsOutOfReachWhileItsOwnerIsDisabled) {
    Window* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    EnableWindow(main_, false);  // as a modal box or dialog does
    headless::PushTap(10, 306);
    RunUntilIdle();
    EXPECT_EQ(OpenMenuPopup(), nullptr);
    EnableWindow(main_, true);
    headless::PushTap(10, 306);
    RunUntilIdle();
    EXPECT_NE(OpenMenuPopup(), nullptr);
}

TEST_F(Shell, AMenuBarWithoutItsResourcesIsNotMade) {
    // A well-formed bar for menu 220 with a count of zero buttons, so only the absent menu can
    // make the creation fail.
    static const uint8_t words[] = {220, 0, 0, 0};
    static const ResourceEntry onlyBar[] = {{"RCDATA", 220, words}};
    OverrideResources(onlyBar);
    EXPECT_EQ(MakeBar(), nullptr) << "the menu is missing";
    OverrideResources({});
    MenuBarSpec empty;
    empty.Owner = main_;
    empty.EmptyBar = true;
    empty.HideInputButton = true;
    Window* bar = CreateMenuBar(empty);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(MenuBarButtonCount(bar), 0);
    EXPECT_TRUE(RectIsEmpty(InputPanelButtonRect(bar)));
    // Takes the owner, not the bar, and undoes HideInputButton: the button's rectangle is no
    // longer empty.
    ShowInputPanelButton(main_);
    EXPECT_FALSE(RectIsEmpty(InputPanelButtonRect(bar)));
    EXPECT_EQ(MenuBarOf(main_), bar);
}

struct BoxCase {
    MessageBoxButtons Buttons;
    int Default;
    int Pressed;   // AnswerNone: Enter
    int Expected;
};

TEST_F(Shell, MessageBoxesAnswerTheirButtonOrTheDefaultInANestedLoop) {
    // Rows with AnswerNone press Enter and so expect their Default; the last two differ only in
    // that default, which shows that the answer follows it and not a fixed button.
    const BoxCase cases[] = {
        {MessageBoxButtons::Ok, AnswerOk, AnswerOk, AnswerOk},
        {MessageBoxButtons::Ok, AnswerOk, AnswerNone, AnswerOk},
        {MessageBoxButtons::YesNo, AnswerNo, AnswerYes, AnswerYes},
        {MessageBoxButtons::YesNo, AnswerNo, AnswerNo, AnswerNo},
        {MessageBoxButtons::YesNo, AnswerNo, AnswerNone, AnswerNo},
        {MessageBoxButtons::YesNo, AnswerYes, AnswerNone, AnswerYes},
    };
    for (const BoxCase& c : cases) {
        // Needed in each round, as the count of exactly two activation messages below covers this
        // box alone.
        ClearLog();
        Steps steps;
        bool sawBox = false;
        // Runs inside ShowMessageBox, the only time the box exists. A failed ASSERT here leaves
        // just this step, so sawBox, still false, also reports a step that stopped early or never
        // ran.
        steps.List.push_back([&] {
            Window* box = OpenMessageBox();
            ASSERT_NE(box, nullptr);
            sawBox = true;
            EXPECT_EQ(MessageBoxText(box), u"Do you want to start a new game?");
            EXPECT_EQ(MessageBoxCaption(box), u"New Game");
            EXPECT_FALSE(main_->Enabled) << "the owner is disabled meanwhile";
            EXPECT_EQ(ActiveWindow(), box);
            // A button the box does not have gives an empty rectangle, so an Ok box must have none
            // for No.
            EXPECT_EQ(RectIsEmpty(MessageBoxButtonRect(box, AnswerNo)), c.Buttons != MessageBoxButtons::YesNo);
            if (c.Pressed == AnswerNone) {
                InputEvent enter;
                enter.Kind = InputKind::KeyDown;
                enter.Key = static_cast<uint32_t>(KeyEnter);
                headless::PushInput(enter);
            } else {
                const Point at = Centre(MessageBoxButtonRect(box, c.Pressed));
                headless::PushTap(at.X, at.Y);
            }
        });
        headless::SetInputSource(steps);
        const int answer = ShowMessageBox({main_, u"New Game", u"Do you want to start a new game?", c.Buttons,
                                           MessageBoxIcon::Question, c.Default});
        // The step refers to this round's locals, so the source must not outlive the round.
        headless::SetInputSource(nullptr);
        EXPECT_TRUE(sawBox);
        EXPECT_EQ(answer, c.Expected);
        EXPECT_EQ(OpenMessageBox(), nullptr);
        EXPECT_TRUE(main_->Enabled);
        EXPECT_EQ(ActiveWindow(), main_) << "the owner has the activation back";
        const std::vector<Received> activations = Of(main_, MsgActivate);
        ASSERT_EQ(activations.size(), 2u) << "deactivated by the box, activated after";
        EXPECT_EQ(LowWord(activations[0].WParam), ActivateInactive);
    }
}

TEST_F(Shell, AMessageBoxWhoseLoopEndsWithoutAButtonAnswersNone) {
    // With no input source set, the nested loop ends by itself. The default, AnswerOk, is not used
    // then: it belongs to Enter. The box must still be gone and the owner enabled again.
    EXPECT_EQ(ShowMessageBox({main_, u"Error", u"Could not create menu bar", MessageBoxButtons::Ok,
                              MessageBoxIcon::None, AnswerOk}),
              AnswerNone);
    EXPECT_EQ(OpenMessageBox(), nullptr);
    EXPECT_TRUE(main_->Enabled);
}

TEST_F(Shell, TheDoneButtonShowsForTheTopWindowThatAskedAndSendsOk) {
    EXPECT_TRUE(RectIsEmpty(DoneButtonRect()));
    EXPECT_FALSE(PressDoneButton());
    WindowOptions options;
    options.Owner = main_;
    Window* dialog = MakeWindow(options);
    SetDoneButton(dialog, true);
    EXPECT_EQ(NavigationBarWindow(), dialog);
    ASSERT_EQ(DoneButtonWindow(), dialog);
    const Point at = Centre(DoneButtonRect());
    EXPECT_LT(at.Y, NavigationBarHeight);
    headless::PushTap(at.X, at.Y);
    RunUntilIdle();
    const std::vector<Received> commands = Of(dialog, MsgCommand);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LowWord(commands[0].WParam), static_cast<unsigned>(DoneCommand));
    EXPECT_EQ(ActiveWindow(), dialog) << "the navigation bar never takes the activation";

    // Another window on top hides it; the dialog's going forgets it.
    WindowOptions other;
    Window* top = MakeWindow(other);
    // The request stays with the dialog while another window covers it: once top is destroyed the
    // button returns without a second SetDoneButton.
    EXPECT_EQ(DoneButtonWindow(), nullptr);
    DestroyWindow(top);
    EXPECT_EQ(DoneButtonWindow(), dialog);
    DestroyWindow(dialog);
    EXPECT_EQ(DoneButtonWindow(), nullptr);
}

TEST_F(Shell, TheInputPanelTypesIntoTheFocusedWindowAndTakesNothingFromIt) {
    WindowOptions editOptions;
    editOptions.Parent = main_;
    editOptions.Bounds = {10, 10, 100, 30};
    Window* edit = MakeWindow(editOptions);
    // The panel types into whichever window has the focus, so the edit window needs it before any
    // key is tapped.
    FocusWindow(edit);
    // The panel's place is known even while it is lowered: 80 rows that end at 294, where a menu
    // bar begins.
    EXPECT_TRUE(RectsEqual(InputPanelRect(), {0, 214, 240, 294}));
    EXPECT_FALSE(InputPanelIsUp());
    EXPECT_EQ(InputPanelKeyAt(Centre(InputPanelKeyRect(u'a'))), 0) << "a lowered panel has no keys";

    SetInputPanelUp(true);
    ASSERT_TRUE(InputPanelIsUp());
    // The last character, 8, is the backspace, which arrives as \b in the string compared below.
    const char16_t typed[] = {u'a', u'7', u' ', 8};
    for (char16_t c : typed) {
        const Point at = Centre(InputPanelKeyRect(c));
        EXPECT_EQ(InputPanelKeyAt(at), c);
        headless::PushTap(at.X, at.Y);
    }
    // Shift types one capital, then the keys are small again.
    const Point shift{12, 214 + 70};
    headless::PushTap(shift.X, shift.Y);
    // Both lookups happen before any queued tap is delivered, so the key is found as u'b' although
    // Shift comes first in the queue. The first tap then types B and uses up the Shift, and the
    // second types b.
    headless::PushTap(Centre(InputPanelKeyRect(u'b')).X, Centre(InputPanelKeyRect(u'b')).Y);
    headless::PushTap(Centre(InputPanelKeyRect(u'b')).X, Centre(InputPanelKeyRect(u'b')).Y);
    RunUntilIdle();
    std::u16string received;
    for (const Received& r : Of(edit, MsgChar)) received += static_cast<char16_t>(r.WParam);
    EXPECT_EQ(received, u"a7 \bBb");
    EXPECT_EQ(FocusedWindow(), edit);
    EXPECT_EQ(ActiveWindow(), main_);

    // The input-panel button of a menu bar shows the panel up, and lowers it.
    Window* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    // Lets the new bar paint before its pixels are read.
    RunUntilIdle();
    const Rect buttonBox = InputPanelButtonRect(bar);
    // The button's rectangle is in screen coordinates, while WindowPixel wants the bar's own,
    // hence the conversion. The same point is read again after the tap, when it must have turned
    // white.
    const Point inKeyboard = ScreenToClient(bar, {buttonBox.Left + 8, buttonBox.Top + 9});
    EXPECT_EQ(WindowPixel(bar, inKeyboard.X, inKeyboard.Y), ColourFromHex(0x1F3F7A)) << "lit while up";
    const Point button = Centre(InputPanelButtonRect(bar));
    headless::PushTap(button.X, button.Y);
    RunUntilIdle();
    EXPECT_FALSE(InputPanelIsUp());
    EXPECT_EQ(WindowPixel(bar, inKeyboard.X, inKeyboard.Y), ColourFromHex(0xFFFFFF));
}

}  // namespace
