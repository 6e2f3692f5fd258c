// The installed view.
#include "rules/game_view.h"

#include <cstdlib>

GameView View{};

void InstallGameView(const GameView& view) {
    // A missing entry would fail at its first call, far from here.
    const bool complete = view.BeginDrawing && view.EndDrawing && view.DrawBoard && view.DrawCell &&
                          view.DrawFallingColumn && view.DrawGoalText && view.DrawScoreValue &&
                          view.DrawStatusText && view.DrawTimeBar && view.PlaySoundEffect &&
                          view.RunHighScoreNameDialog && view.RunHighScoreTableDialog && view.SetGameTimer &&
                          view.KillGameTimer;
    if (!complete) std::abort();
    View = view;
}
