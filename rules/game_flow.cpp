// The phases of a game and the moves between them.
#include "rules/game_flow.h"

#include "board/board_tap.h"
#include "board/selection.h"
#include "platform/system/clock.h"
#include "rules/game_events.h"
#include "rules/game_view.h"
#include "rules/high_score_insert.h"
#include "rules/letter_bag.h"
#include "rules/round_clock.h"
#include "rules/round_setup.h"
#include "rules/timer_pacing.h"
#include "state/record_storage.h"
#include "state/records.h"
#include "state/run_constants.h"
#include "state/run_state.h"

namespace {

// The running clock's time left, 0 once the deadline has passed; compared by
// signed difference so the tick counter's wrap changes nothing.
uint32_t FrozenTimeLeft() {
    // With the deadline wrapped to 0x10 and the counter at 0xFFFFFFF0, the difference is 32 ticks;
    // a deadline 5 ticks past gives -5, answered as 0.
    int32_t ahead = platform::TickDifference(Game.RoundDeadline, platform::TickCount());
    return ahead > 0 ? static_cast<uint32_t>(ahead) : 0;
}

}  // namespace

void HandleTap(int16_t x, int16_t y) {
    // Lives until the function returns, so each branch draws inside it; StartNewGame, NextRound,
    // BeginRound and ResumeGame open no occasion of their own.
    MainWindowDrawing drawing;
    switch (Game.Phase) {
    case PhaseIdle:
        StartNewGame();
        return;
    case PhaseGameOver:
        // PauseGame pauses an ended game only while tiles still move, so a tap then breaks out to
        // ResumeGame below. Unpaused, a tap during the animation is ignored.
        if (!Game.Paused) {
            if (!Game.AnimationRunning) StartNewGame();
            return;
        }
        break;
    case PhaseRoundWon:
        if (!Game.Paused) {
            if (!Game.AnimationRunning) NextRound();
            return;
        }
        break;
    case PhaseReady:
        // Returns before the pause check: PhaseReady is paused too, and a bare ResumeGame would
        // clear the pause without starting the round.
        BeginRound();
        return;
    default:
        break;
    }
    if (Game.Paused) {
        ResumeGame();
        return;
    }
    if (Game.Phase == PhasePlaying) HandleBoardTap(x, y);
}

void StartNewGame() {
    if (Events.GameStarting) Events.GameStarting();
    Game.Score = 0;
    Game.Round = 1;
    DealRound();
    Game.Phase = PhaseReady;
    Game.Paused = 1;
    Game.TimeRemaining = RoundTime;
    View.DrawBoard();
    View.DrawTimeBar();
    View.DrawStatusText();
    View.DrawGoalText();
    View.DrawScoreValue();
}

void DealRound() {
    SetUpRound();
    RefillLetterBag();
    for (int row = 0; row < BoardRows; ++row) {
        for (int column = 0; column < BoardColumns; ++column) {
            Tile& tile = Game.Board[row][column];
            tile.Letter = DrawLetter();
            tile.Flags = 0;
            tile.ClearCountdown = 0;
            tile.FallSpeed = 0;
            // The tile's resting position: row 3 sits at 3 * CellSize. With all tiles at rest,
            // AnimationRunning can be cleared below.
            tile.Top = row * CellSize;
        }
    }
    Game.CurrentWord[0] = 0;
    Game.WordLength = 0;
    Game.PathLength = 0;
    Game.AnimationRunning = 0;
}

void NextRound() {
    Game.Phase = PhaseReady;
    Game.Paused = 1;
    Game.Round += 1;
    DealRound();
    Game.TimeRemaining = RoundTime;
    View.DrawBoard();
    View.DrawStatusText();
    View.DrawGoalText();
    View.DrawTimeBar();
}

void BeginRound() {
    Game.TimeRemaining = RoundTime;
    // Must precede ResumeGame, which sets the deadline only in PhasePlaying and only while Paused
    // is still 1 from the deal.
    Game.Phase = PhasePlaying;
    ResumeGame();
}

void PauseGame() {
    if (Game.Paused) return;
    const bool ending = Game.Phase == PhaseRoundWon || Game.Phase == PhaseGameOver;
    if (ending && !Game.AnimationRunning) return;
    if (!ending && Game.Phase != PhasePlaying) return;
    Game.Paused = 1;
    // The deadline goes stale during a pause, so the time left is kept instead. Deadline 130000
    // paused at 100000 keeps 30000; ResumeGame at 500000 then sets 530000.
    if (ClockRuns() && Game.Phase == PhasePlaying) Game.TimeRemaining = FrozenTimeLeft();
    MainWindowDrawing drawing;
    if (Game.Phase == PhasePlaying) View.DrawBoard();
    View.DrawStatusText();
}

void ResumeGame() {
    if (Game.Paused) {
        Game.Paused = 0;
        if (Game.Phase == PhasePlaying) {
            Game.RoundDeadline = platform::TickCount() + Game.TimeRemaining;
            View.DrawBoard();
            View.DrawTimeBar();
        }
        View.DrawStatusText();
    }
    ScheduleTimer();
}

void WinRound() {
    View.PlaySoundEffect(3);
    // This value lasts until NextRound resets it, since pausing and resuming change the time only
    // in PhasePlaying.
    if (ClockRuns()) Game.TimeRemaining = FrozenTimeLeft();
    Game.Score += RoundBonus().Points;
    Game.Phase = PhaseRoundWon;
    Game.Paused = 0;
    View.DrawGoalText();
    View.DrawScoreValue();
    View.DrawStatusText();
    View.DrawBoard();
}

void EndGame() {
    TruncateSelection(0);
    Game.Phase = PhaseGameOver;
    Game.Paused = 0;
    TruncateSelection(0);  // redraws the status line, empty now
    View.DrawGoalText();
    View.DrawScoreValue();
    if (Events.GameEnded) Events.GameEnded();
    if (!Game.AnimationRunning) {
        OfferHighScore();
    } else {
        View.DrawBoard();  // the hand-off follows when the last tile has landed
    }
}

void OfferHighScore() {
    View.DrawBoard();
    View.PlaySoundEffect(4);
    if (InsertHighScore() == NoHighScoreEntry) return;
    View.RunHighScoreNameDialog();
    // Saved after the name dialog, so that the name entered there can be included, and before the
    // table dialog, which blocks until closed. A score without a place returns above and saves
    // nothing.
    SaveRecords();
    View.RunHighScoreTableDialog();
    ThisRun.NewHighScoreIndex = NoHighScoreEntry;
}
