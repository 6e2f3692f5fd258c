// Activation, deactivation, focus and enabling, in the order the main
// window's procedure relies on.
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/message/message.h"
#include "platform/window/window.h"
#include "platform/window/window_activation.h"
#include "tests/support/window_recorder.h"

namespace {

using namespace platform;
using namespace testing_support;

class WindowActivation : public ::testing::Test {
protected:
    void SetUp() override {
        headless::InstallHeadless(0);
        ClearLog();
    }
    void TearDown() override { headless::UninstallHeadless(); }

    // (window, wparam) of every activation message since the log was cleared.
    static std::vector<std::pair<Window*, uintptr_t>> Activations() {
        std::vector<std::pair<Window*, uintptr_t>> seen;
        for (const Received& r : Log())
            if (r.Id == MsgActivate) seen.push_back({r.Window, r.WParam});
        return seen;
    }
};

TEST_F(WindowActivation, TheOldWindowHearsItFirstThenTheNewOne) {
    Window* a = MakeWindow({});
    Window* b = MakeWindow({});
    ClearLog();
    EXPECT_EQ(ActivateWindow(a), b);
    EXPECT_EQ(Activations(), (std::vector<std::pair<Window*, uintptr_t>>{{b, ActivateInactive}, {a, ActivateActive}}));
    for (const Received& r : Of(a, MsgActivate)) EXPECT_EQ(r.LParam, 0);
    ClearLog();
    ActivateWindow(a);  // already active: nothing
    EXPECT_TRUE(Activations().empty());
}

TEST_F(WindowActivation, TheProgramLeavingTheFrontDeactivatesAndComingBackReactivates) {
    Window* main = MakeWindow({});
    ClearLog();
    InputEvent away;
    away.Kind = InputKind::ProgramDeactivate;
    away.Minimised = true;
    headless::PushInput(away);
    RunUntilIdle();
    EXPECT_EQ(ActiveWindow(), nullptr);
    EXPECT_FALSE(ProgramActive());
    ASSERT_EQ(Activations().size(), 1u);
    EXPECT_EQ(LowWord(Activations()[0].second), ActivateInactive);
    EXPECT_EQ(HighWord(Activations()[0].second), 1u);  // minimised
    ClearLog();
    headless::PushInput({InputKind::ProgramActivate});
    RunUntilIdle();
    EXPECT_EQ(ActiveWindow(), main);
    EXPECT_EQ(Activations(), (std::vector<std::pair<Window*, uintptr_t>>{{main, ActivateActive}}));
}

TEST_F(WindowActivation, ADialogTakesActivationAndGivesItBackToItsOwner) {
    Window* main = MakeWindow({});
    ClearLog();
    // What a modal dialog does: disable the owner, show itself, and at the
    // end enable the owner before it goes.
    EnableWindow(main, false);
    WindowOptions dialogOptions;
    dialogOptions.Owner = main;
    Window* dialog = MakeWindow(dialogOptions);
    EXPECT_EQ(ActiveWindow(), dialog);
    // Disabling cancels first, then says so; the activation follows.
    EXPECT_EQ(IdsFor(main, {MsgKillFocus}),
              (std::vector<uint32_t>{MsgCancelMode, MsgEnable, MsgActivate}));
    EXPECT_EQ(Of(main, MsgEnable)[0].WParam, 0u);
    EXPECT_EQ(ActivateWindow(main), dialog);  // a disabled window cannot be activated
    EXPECT_EQ(ActiveWindow(), dialog);
    ClearLog();
    EnableWindow(main, true);
    DestroyWindow(dialog);
    EXPECT_EQ(ActiveWindow(), main);
    // The dialog is told it loses the front before it goes.
    EXPECT_EQ(Activations(),
              (std::vector<std::pair<Window*, uintptr_t>>{{dialog, ActivateInactive}, {main, ActivateActive}}));
    EXPECT_EQ(FocusedWindow(), main);
}

TEST_F(WindowActivation, AnActiveWindowThatGoesAwayIsDeactivatedFirst) {
    // Hidden or destroyed, an active window hears of its deactivation, so
    // the program's pause-and-save on deactivation runs on every way out.
    Window* main = MakeWindow({});
    Window* other = MakeWindow({});
    ASSERT_EQ(ActiveWindow(), other);
    ClearLog();
    ShowWindow(other, false);
    EXPECT_EQ(Activations(),
              (std::vector<std::pair<Window*, uintptr_t>>{{other, ActivateInactive}, {main, ActivateActive}}));
    ClearLog();
    DestroyWindow(main);
    ASSERT_FALSE(Of(main, MsgActivate).empty());
    EXPECT_EQ(Of(main, MsgActivate)[0].WParam, ActivateInactive);
    EXPECT_EQ(ActiveWindow(), nullptr);
    // A window that was not active hears nothing of it.
    ClearLog();
    DestroyWindow(other);
    EXPECT_TRUE(Of(other, MsgActivate).empty());
}

TEST_F(WindowActivation, FocusMovesWithMessagesAndLeavesHiddenOrDisabledWindows) {
    Window* main = MakeWindow({});
    WindowOptions childOptions;
    childOptions.Parent = main;
    childOptions.Bounds = {0, 0, 50, 20};
    Window* first = MakeWindow(childOptions);
    Window* second = MakeWindow(childOptions);
    FocusWindow(first);
    ClearLog();
    EXPECT_EQ(FocusWindow(second), first);
    ASSERT_EQ(Of(first, MsgKillFocus).size(), 1u);
    EXPECT_EQ(Of(first, MsgKillFocus)[0].WParam, reinterpret_cast<uintptr_t>(second));
    ASSERT_EQ(Of(second, MsgSetFocus).size(), 1u);
    EXPECT_EQ(Of(second, MsgSetFocus)[0].WParam, reinterpret_cast<uintptr_t>(first));
    EnableWindow(second, false);
    EXPECT_EQ(FocusedWindow(), nullptr);
    EXPECT_EQ(FocusWindow(second), nullptr);  // refused while disabled
    EXPECT_EQ(FocusedWindow(), nullptr);
    FocusWindow(first);
    ShowWindow(first, false);
    EXPECT_EQ(FocusedWindow(), nullptr);
}

TEST_F(WindowActivation, HidingTheActiveWindowActivatesTheNextAndShowingActivates) {
    Window* a = MakeWindow({});
    Window* b = MakeWindow({});
    ShowWindow(b, false);
    EXPECT_EQ(ActiveWindow(), a);
    ShowWindow(b, true);
    EXPECT_EQ(ActiveWindow(), b);
    ShowWindow(a, true, false);  // already visible, no activation asked
    EXPECT_EQ(ActiveWindow(), b);
    BringToForeground(a);
    EXPECT_EQ(ActiveWindow(), a);
    EXPECT_EQ(TopLevelWindows().back(), a);
}

TEST_F(WindowActivation, OwnedWindowsStayAboveTheirOwnerWhenItIsRaised) {
    Window* main = MakeWindow({});
    WindowOptions dialogOptions;
    dialogOptions.Owner = main;
    Window* dialog = MakeWindow(dialogOptions);
    Window* other = MakeWindow({});
    EXPECT_EQ(TopLevelWindows(), (std::vector<Window*>{main, dialog, other}));
    RaiseWindow(main);
    EXPECT_EQ(TopLevelWindows(), (std::vector<Window*>{other, main, dialog}));
}

TEST_F(WindowActivation, AWindowThatIsNeverActiveTakesPressesWithoutTheActivation) {
    Window* main = MakeWindow({});
    WindowSpec bar;
    bar.ClassName = "Bar";
    bar.Proc = RecordingProc;
    bar.Bounds = {0, 294, 240, 320};
    bar.Visible = true;
    bar.NeverActive = true;
    Window* menuBar = CreateWindow(bar);
    ASSERT_NE(menuBar, nullptr);
    EXPECT_EQ(ActiveWindow(), main);
    ClearLog();
    headless::PushTap(10, 300);
    RunUntilIdle();
    EXPECT_EQ(Of(menuBar, MsgLButtonDown).size(), 1u);
    EXPECT_TRUE(Activations().empty());
    EXPECT_EQ(ActiveWindow(), main);
    ShowWindow(main, false);  // nothing else may take the activation
    EXPECT_EQ(ActiveWindow(), nullptr);
}

}  // namespace
