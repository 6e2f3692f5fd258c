// The headless backend itself: its clock, its logs, its input source, and
// what it hands the window system.
#include <gtest/gtest.h>

#include "platform/system/clock.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/help_viewer_log.h"
#include "platform/help/help_viewer.h"
#include "platform/message/message.h"
#include "platform/sound/sound.h"
#include "platform/message/timer.h"
#include "tests/support/window_recorder.h"

namespace {

using namespace platform;
using namespace testing_support;

// Each test installs the backend itself, because each chooses its own starting tick. Removal sits
// in TearDown, which runs even when an assertion ends the test early.
class HeadlessBackend : public ::testing::Test {
protected:
    void TearDown() override { headless::UninstallHeadless(); }
};

TEST_F(HeadlessBackend, TheClockMovesOnlyWhenTold) {
    headless::InstallHeadless(0xFFFFFFF0u);
    EXPECT_EQ(TickCount(), 0xFFFFFFF0u);
    RunUntilIdle();
    EXPECT_EQ(TickCount(), 0xFFFFFFF0u);  // idling takes no time
    // The start lies 16 ticks before the 32-bit counter wraps, so adding 32 carries it past zero
    // to 16.
    headless::AdvanceClock(0x20);
    EXPECT_EQ(TickCount(), 0x10u);
}

TEST_F(HeadlessBackend, SoundsAndHelpPagesAreLoggedWithTheirMoment) {
    headless::InstallHeadless(400);
    ASSERT_TRUE(PlaySoundResource(190, false));
    headless::AdvanceClock(100);
    ASSERT_TRUE(PlaySoundResource(194, true));
    ASSERT_EQ(headless::SoundLog().size(), 2u);
    EXPECT_EQ(headless::SoundLog()[0].ResourceId, 190);
    EXPECT_EQ(headless::SoundLog()[0].Tick, 400u);
    EXPECT_FALSE(headless::SoundLog()[0].Wait);
    EXPECT_EQ(headless::SoundLog()[1].ResourceId, 194);
    EXPECT_EQ(headless::SoundLog()[1].Tick, 500u);
    EXPECT_TRUE(headless::SoundLog()[1].Wait);
    // Only a page the viewer could read and open is logged.
    EXPECT_FALSE(StartHelpViewer("/nowhere/tessloom.htm", "overview"));
    EXPECT_TRUE(headless::HelpViewerStarts().empty());
    // The path is built from the source directory fixed at compile time, so the page is found
    // whatever directory the test runs in.
    const std::string page = TESSALOOM_SOURCE_DIR "/resources/help/tessloom.htm";
    EXPECT_TRUE(StartHelpViewer(page, "overview"));
    ASSERT_EQ(headless::HelpViewerStarts().size(), 1u);
    EXPECT_EQ(headless::HelpViewerStarts()[0].Path, page);
    EXPECT_EQ(headless::HelpViewerStarts()[0].Anchor, "overview");
    EXPECT_NE(OpenHelpViewer(), nullptr);
    // A fresh installation starts with empty logs.
    headless::InstallHeadless(0);
    EXPECT_TRUE(headless::SoundLog().empty());
    EXPECT_TRUE(headless::HelpViewerStarts().empty());
}

TEST_F(HeadlessBackend, TheSourceIsAskedOnlyWhenTheProgramWouldWait) {
    headless::InstallHeadless(0);
    Window* w = MakeWindow({});
    ClearLog();
    int calls = 0;
    // A starting value the log is not expected to reach, so that the comparison below depends on
    // the source having been called.
    size_t queuedAtCall = 99;
    // Returning true keeps the loop running and false ends it with NoMoreInput. The first call
    // queues two taps, the second adds nothing, and the third stops the loop, so both taps are
    // handled before the final call.
    headless::SetInputSource([&] {
        ++calls;
        queuedAtCall = Log().size();
        if (calls == 1) {
            headless::PushTap(10, 50);
            headless::PushTap(20, 50);
        }
        return calls < 3;
    });
    PostToWindow(w, MsgUser);
    EXPECT_EQ(RunUntilIdle(), LoopEnd::NoMoreInput);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(Of(w, MsgLButtonDown).size(), 2u);
    EXPECT_EQ(queuedAtCall, Log().size());  // the last call came after everything was handled
    EXPECT_EQ(headless::PendingInput(), 0u);
}

TEST_F(HeadlessBackend, AdvancingInsideTheSourceStepsThroughEveryDueMoment) {
    headless::InstallHeadless(0);
    Window* w = MakeWindow({});
    SetWindowTimer(w, 1, 40);
    ClearLog();
    int calls = 0;
    std::vector<uint32_t> seenAtCall;
    headless::SetInputSource([&] {
        seenAtCall.push_back(headless::Now());
        // The timer falls due at 40 and 80 within this one advance. Both messages must carry their
        // own moment instead of 100, and the next one, at 120, is not reached.
        if (++calls == 1) headless::AdvanceClock(100);
        return calls < 2;
    });
    RunUntilIdle();
    // Asked at 0, then again only once the clock reached 100.
    EXPECT_EQ(seenAtCall, (std::vector<uint32_t>{0, 100}));
    std::vector<uint32_t> ticks;
    for (const Received& r : Of(w, MsgTimer)) ticks.push_back(r.Tick);
    EXPECT_EQ(ticks, (std::vector<uint32_t>{40, 80}));
}

TEST_F(HeadlessBackend, TheFramebufferIsTheDeviceScreen) {
    headless::InstallHeadless(0);
    EXPECT_EQ(headless::FramebufferWidth(), 240);
    EXPECT_EQ(headless::FramebufferHeight(), 320);
    EXPECT_NE(headless::Framebuffer().Pixels, nullptr);
    // Column 240 is one past the last and row -1 lies above the first; both answer InvalidColour.
    EXPECT_EQ(headless::FramebufferPixel(240, 0), InvalidColour);
    EXPECT_EQ(headless::FramebufferPixel(0, -1), InvalidColour);
}

}  // namespace
