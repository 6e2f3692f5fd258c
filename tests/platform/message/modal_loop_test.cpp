// Nested modal loops on the virtual clock: while a handler of the main
// window waits in a dialog, the main window still gets its timer ticks,
// paint and activation, and the loop ends by its flag, quit or end of input.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/system/clock.h"
#include "platform/headless/headless_backend.h"
#include "platform/message/message.h"
#include "platform/message/timer.h"
#include "platform/window/window.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"
#include "tests/support/window_recorder.h"

namespace {

using namespace platform;
using namespace testing_support;

// A script of input-source steps, one per call; answers false at its end.
struct Script {
    std::vector<std::function<void()>> Steps;
    size_t Next = 0;
    bool operator()() {
        if (Next >= Steps.size()) return false;
        Steps[Next++]();
        return true;
    }
};

struct Seen {
    uint32_t Id;
    uint32_t Tick;
    int Depth;
    int Contexts;
};

// The main window: a repeating timer 100 that draws on its own context; a
// tap that, holding a context of its own, runs a modal dialog as the game's
// commands do (owner disabled, dialog shown, loop, owner enabled, dialog
// destroyed).
class ModalLoop : public ::testing::Test {
protected:
    void SetUp() override {
        headless::InstallHeadless(1000);
        ClearLog();
        mainBehaviour_ = [this](Window* w, uint32_t m, uintptr_t, intptr_t, intptr_t& result) {
            result = 0;
            switch (m) {
            case MsgTimer: {
                DrawContext* dc = GetWindowContext(w);
                mainSeen_.push_back({m, TickCount(), ModalDepth(), OutstandingWindowContexts()});
                ReleaseWindowContext(w, dc);
                return true;
            }
            case MsgPaint: {
                PaintSession session = BeginPaint(w);
                mainSeen_.push_back({m, TickCount(), ModalDepth(), OutstandingWindowContexts()});
                EndPaint(w, session);
                return true;
            }
            case MsgLButtonDown:
                RunDialog(w);
                return true;
            default:
                return false;
            }
        };
        dialogBehaviour_ = [this](Window*, uint32_t m, uintptr_t, intptr_t, intptr_t& result) {
            if (m != MsgLButtonDown) return false;
            dialogDone_ = true;
            result = 0;
            return true;
        };
        WindowOptions options;
        options.DefaultPlacement = true;
        options.Does = &mainBehaviour_;
        main_ = MakeWindow(options);
        SetWindowTimer(main_, 100, 100);
    }
    void TearDown() override {
        EXPECT_EQ(OutstandingWindowContexts(), 0);
        headless::UninstallHeadless();
    }

    void RunDialog(Window* owner) {
        DrawContext* held = GetWindowContext(owner);
        EnableWindow(owner, false);
        WindowOptions options;
        options.Owner = owner;
        options.Bounds = {20, 100, 220, 200};
        options.Does = &dialogBehaviour_;
        dialog_ = MakeWindow(options);
        dialogDone_ = false;
        modalEnd_ = RunModalLoop(dialog_, dialogDone_);
        EnableWindow(owner, true);
        DestroyWindow(dialog_);
        ReleaseWindowContext(owner, held);
    }

    std::vector<Seen> SeenOf(uint32_t id) const {
        std::vector<Seen> found;
        for (const Seen& s : mainSeen_)
            if (s.Id == id) found.push_back(s);
        return found;
    }

    Behaviour mainBehaviour_;
    Behaviour dialogBehaviour_;
    Window* main_ = nullptr;
    Window* dialog_ = nullptr;
    bool dialogDone_ = false;
    LoopEnd modalEnd_ = LoopEnd::NoMoreInput;
    std::vector<Seen> mainSeen_;
};

TEST_F(ModalLoop, TimerTicksAndPaintReachTheMainWindowWhileADialogWaits) {
    Script script;
    script.Steps = {
        [] { headless::PushTap(10, 60); },         // on the main window: opens the dialog
        [] { headless::AdvanceClock(250); },       // two ticks fall due inside the dialog
        [this] { InvalidateWindow(main_); },       // and a paint
        [] { headless::PushTap(100, 150); },       // on the dialog: it ends
    };
    RunUntilIdle();  // the first paint at start-up
    mainSeen_.clear();
    ClearLog();
    headless::SetInputSource(std::ref(script));

    EXPECT_EQ(RunMessageLoop(), LoopEnd::NoMoreInput);
    EXPECT_EQ(modalEnd_, LoopEnd::Done);
    EXPECT_EQ(script.Next, script.Steps.size());

    auto ticks = SeenOf(MsgTimer);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].Tick, 1100u);
    EXPECT_EQ(ticks[1].Tick, 1200u);
    for (const Seen& t : ticks) {
        EXPECT_EQ(t.Depth, 1);
        EXPECT_EQ(t.Contexts, 2);  // the waiting tap's context and the tick's own
    }
    auto paints = SeenOf(MsgPaint);
    ASSERT_GE(paints.size(), 1u);
    EXPECT_EQ(paints[0].Depth, 1);
    EXPECT_EQ(paints[0].Tick, 1250u);

    // Opening the dialog cancelled and deactivated the main window; closing
    // it gave the activation back.
    std::vector<uint32_t> expected{MsgLButtonDown, MsgCancelMode, MsgEnable, MsgActivate};
    std::vector<uint32_t> got = IdsFor(main_, {MsgTimer, MsgPaint, MsgKillFocus, MsgSetFocus});
    ASSERT_GE(got.size(), 6u);
    EXPECT_EQ(std::vector<uint32_t>(got.begin(), got.begin() + 4), expected);
    EXPECT_EQ(Of(main_, MsgActivate).front().WParam, ActivateInactive);
    EXPECT_EQ(Of(main_, MsgActivate).back().WParam, ActivateActive);
    EXPECT_EQ(ActiveWindow(), main_);
    EXPECT_FALSE(IsWindow(dialog_));

    // Back in the program's loop the ticks go on.
    mainSeen_.clear();
    headless::SetInputSource(nullptr);
    headless::AdvanceClock(100);
    ticks = SeenOf(MsgTimer);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].Tick, 1300u);
    EXPECT_EQ(ticks[0].Depth, 0);
}

TEST_F(ModalLoop, QuitEndsTheDialogAndTheProgramLoop) {
    Script script;
    script.Steps = {
        [] { headless::PushTap(10, 60); },
        [] { PostQuit(7); },
    };
    headless::SetInputSource(std::ref(script));
    EXPECT_EQ(RunMessageLoop(), LoopEnd::Quit);
    EXPECT_EQ(modalEnd_, LoopEnd::Quit);
    EXPECT_EQ(QuitCode(), 7);
    EXPECT_EQ(ModalDepth(), 0);
}

TEST_F(ModalLoop, TheEndOfInputEndsTheDialogLoop) {
    Script script;
    script.Steps = {[] { headless::PushTap(10, 60); }};
    headless::SetInputSource(std::ref(script));
    EXPECT_EQ(RunMessageLoop(), LoopEnd::NoMoreInput);
    EXPECT_EQ(modalEnd_, LoopEnd::NoMoreInput);
}

TEST_F(ModalLoop, TheLoopEndsWhenItsWindowIsDestroyed) {
    Script script;
    script.Steps = {
        [] { headless::PushTap(10, 60); },
        [this] { PostToWindow(dialog_, MsgClose); },
    };
    headless::SetInputSource(std::ref(script));
    RunMessageLoop();
    EXPECT_EQ(modalEnd_, LoopEnd::WindowGone);
    EXPECT_TRUE(IsEffectivelyVisible(main_));
    EXPECT_EQ(ActiveWindow(), main_);
}

TEST_F(ModalLoop, ClosingTheProgramDuringADialogEndsItAndFreesEveryContext) {
    Script script;
    script.Steps = {
        [] { headless::PushTap(10, 60); },
        [] { headless::PushInput({InputKind::CloseRequest}); },
    };
    headless::SetInputSource(std::ref(script));
    EXPECT_EQ(RunMessageLoop(), LoopEnd::NoMoreInput);
    EXPECT_EQ(modalEnd_, LoopEnd::WindowGone);
    EXPECT_FALSE(IsWindow(main_));
    EXPECT_FALSE(IsWindow(dialog_));
    // The waiting handler's context was given back after its window went.
    EXPECT_EQ(OutstandingWindowContexts(), 0);
}

TEST_F(ModalLoop, AdvancingFromATestDeliversEachTickAtItsMoment) {
    headless::AdvanceClock(350);
    auto ticks = SeenOf(MsgTimer);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[0].Tick, 1100u);
    EXPECT_EQ(ticks[1].Tick, 1200u);
    EXPECT_EQ(ticks[2].Tick, 1300u);
    EXPECT_EQ(headless::Now(), 1350u);
    EXPECT_EQ(ticks[0].Contexts, 1);
}

}  // namespace
