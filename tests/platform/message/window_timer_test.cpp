// Window timers on the virtual clock: due order and the tick each arrives
// at, replacement, at most one pending message, kill, and the wrap of the
// tick counter.
#include <gtest/gtest.h>

#include "platform/system/clock.h"
#include "platform/headless/headless_backend.h"
#include "platform/message/message.h"
#include "platform/message/timer.h"
#include "tests/support/window_recorder.h"

namespace {

using namespace platform;
using namespace testing_support;

class WindowTimers : public ::testing::Test {
protected:
    void Start(uint32_t tick) {
        headless::InstallHeadless(tick);
        window_ = MakeWindow({});
        RunUntilIdle();  // its first paint
        ClearLog();
    }
    void TearDown() override { headless::UninstallHeadless(); }

    // (identifier, tick) of each timer message, in arrival order.
    std::vector<std::pair<uintptr_t, uint32_t>> Ticks() const {
        std::vector<std::pair<uintptr_t, uint32_t>> seen;
        for (const Received& r : Of(window_, MsgTimer)) seen.push_back({r.WParam, r.Tick});
        return seen;
    }

    Window* window_ = nullptr;
};

TEST_F(WindowTimers, ArriveInDueOrderAtTheMomentTheyFallDue) {
    Start(5000);
    SetWindowTimer(window_, 1, 30);
    SetWindowTimer(window_, 2, 20);
    headless::AdvanceClock(65);
    EXPECT_EQ(headless::Now(), 5065u);
    // At 5060 both are due: the one set first goes first.
    EXPECT_EQ(Ticks(), (std::vector<std::pair<uintptr_t, uint32_t>>{
                           {2, 5020}, {1, 5030}, {2, 5040}, {1, 5060}, {2, 5060}}));
}

TEST_F(WindowTimers, SettingAgainReplacesThePeriodFromNow) {
    Start(0);
    SetWindowTimer(window_, 100, 70);
    headless::AdvanceClock(50);
    SetWindowTimer(window_, 100, 70);  // restarts: next at 120, not 70
    headless::AdvanceClock(100);
    SetWindowTimer(window_, 100, 666);
    uint32_t period = 0;
    ASSERT_TRUE(WindowTimerPeriod(window_, 100, period));
    EXPECT_EQ(period, 666u);
    headless::AdvanceClock(1400);
    EXPECT_EQ(Ticks(), (std::vector<std::pair<uintptr_t, uint32_t>>{{100, 120}, {100, 816}, {100, 1482}}));
}

uint32_t jumped_ticks = 0;
uint32_t JumpedTicks() { return jumped_ticks; }

TEST_F(WindowTimers, ALateLoopGetsOneMessageNotABurst) {
    Start(0);
    SetWindowTimer(window_, 1, 10);
    // The program was busy for a second: the clock moves without a loop.
    jumped_ticks = 1000;
    SetTickSource(JumpedTicks);
    Message m;
    ASSERT_TRUE(PeekNextMessage(m));
    EXPECT_EQ(m.Id, MsgTimer);
    EXPECT_EQ(m.WParam, 1u);
    EXPECT_FALSE(PeekNextMessage(m));  // rearmed from now: next at 1010
    uint32_t due = 0;
    ASSERT_TRUE(NextTimerDue(due));
    EXPECT_EQ(due, 1010u);
}

TEST_F(WindowTimers, KillTakesThePendingMessageWithIt) {
    Start(0);
    SetWindowTimer(window_, 1, 10);
    SetWindowTimer(window_, 2, 10);
    jumped_ticks = 500;
    SetTickSource(JumpedTicks);
    EXPECT_TRUE(KillWindowTimer(window_, 1));
    EXPECT_FALSE(KillWindowTimer(window_, 1));
    Message m;
    ASSERT_TRUE(PeekNextMessage(m));
    EXPECT_EQ(m.WParam, 2u);
    EXPECT_TRUE(KillWindowTimer(window_, 2));
    EXPECT_FALSE(PeekNextMessage(m));
    uint32_t due = 0;
    EXPECT_FALSE(NextTimerDue(due));
}

TEST_F(WindowTimers, RunAcrossTheWrapOfTheTickCounter) {
    Start(0xFFFFFF00u);
    SetWindowTimer(window_, 100, 100);
    headless::AdvanceClock(400);
    EXPECT_EQ(headless::Now(), 0x00000090u);
    EXPECT_EQ(Ticks(), (std::vector<std::pair<uintptr_t, uint32_t>>{
                           {100, 0xFFFFFF64u}, {100, 0xFFFFFFC8u}, {100, 0x0000002Cu}, {100, 0x00000090u}}));
}

TEST_F(WindowTimers, ATimerDueAtOnceStillLetsTheClockMove) {
    Start(0);
    SetWindowTimer(window_, 1, 0);
    headless::AdvanceClock(3);
    // Due at once, then once a tick: the loop never spins in one moment.
    EXPECT_EQ(Ticks(), (std::vector<std::pair<uintptr_t, uint32_t>>{{1, 0}, {1, 1}, {1, 2}, {1, 3}}));
}

TEST_F(WindowTimers, ATimerOfAnotherWindowOrIdentifierIsSeparate) {
    Start(0);
    Window* other = MakeWindow({});
    SetWindowTimer(window_, 1, 100);
    SetWindowTimer(other, 1, 150);
    SetWindowTimer(window_, 2, 150);
    KillWindowTimer(other, 1);
    headless::AdvanceClock(200);
    EXPECT_EQ(Ticks(), (std::vector<std::pair<uintptr_t, uint32_t>>{{1, 100}, {2, 150}, {1, 200}}));
    EXPECT_TRUE(Of(other, MsgTimer).empty());
}

}  // namespace
