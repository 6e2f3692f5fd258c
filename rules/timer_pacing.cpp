// The GameTimer: one tick's work, and the period the timer needs now.
#include "rules/timer_pacing.h"

#include <optional>

#include "board/clear_animation.h"
#include "platform/system/clock.h"
#include "rules/game_flow.h"
#include "rules/game_view.h"
#include "rules/round_clock.h"
#include "state/records.h"
#include "state/run_constants.h"

namespace {

bool Running() {
    return !Game.Paused && (Game.Phase == PhasePlaying || Game.Phase == PhaseRoundWon ||
                            Game.Phase == PhaseGameOver);
}

// Milliseconds until the next animation frame is due, 0 when it is due now.
// Frames are paced from the last frame. A LastFrameTick more than a frame
// ahead comes from a game stored by an earlier run, whose tick counter
// differs from ours: the frame is due now rather than held back.
int32_t FrameDelay(uint32_t now) {
    const int32_t frame = static_cast<int32_t>(FrameMs);
    const int32_t ahead = platform::TickDifference(Game.LastFrameTick, now);
    if (ahead > frame) return 0;
    const int32_t delay = ahead + frame;
    return delay > 0 ? delay : 0;
}

}  // namespace

void GameTimerTick() {
    std::optional<MainWindowDrawing> drawing;
    if (Running()) {
        const uint32_t now = platform::TickCount();
        if (Game.AnimationRunning && FrameDelay(now) == 0) {
            Game.LastFrameTick = now;
            drawing.emplace();
            AnimationFrame();
            if (!Game.AnimationRunning) {
                if (Game.Phase == PhaseGameOver) {
                    OfferHighScore();
                } else if (Game.Phase == PhaseRoundWon) {
                    View.DrawBoard();
                }
            }
        }
        if (Game.Phase == PhasePlaying) {
            if (!drawing) drawing.emplace();
            if (View.DrawTimeBar()) EndGame();
        }
    }
    ScheduleTimer();
}

int32_t TimerPeriod() {
    if (!Running()) return NoTimerPeriod;
    if (Game.AnimationRunning) return FrameDelay(platform::TickCount());
    if (ClockRuns() && Game.Phase == PhasePlaying) {
        return static_cast<int32_t>((2 * MsPerSecond) / 3);
    }
    return NoTimerPeriod;
}

void ScheduleTimer() {
    const int32_t period = TimerPeriod();
    if (period == NoTimerPeriod) {
        View.KillGameTimer();
    } else {
        View.SetGameTimer(static_cast<uint32_t>(period));
    }
}
