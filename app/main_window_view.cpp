// The game's real view.
#include "app/main_window_view.h"

#include "app/game_timer.h"
#include "app/main_window.h"
#include "board/paint/board_fall_paint.h"
#include "board/paint/board_paint.h"
#include "dialogs/high_score_name_dialog.h"
#include "dialogs/high_score_table_dialog.h"
#include "dialogs/sound_effects.h"
#include "platform/window/window_paint.h"
#include "rules/game_view.h"
#include "rules/panel/goal_panel.h"
#include "state/run_state.h"
#include "ui/current_dc.h"
#include "ui/panels.h"

namespace {

// A drawing occasion on the main window: a context for MainWindow made
// CurrentDC; the end releases it to the window it was obtained for (which
// may have gone meanwhile) and makes the previous CurrentDC current again,
// so occasions nest (a paint handled while a timer tick waits in a modal
// dialog) and each context is released once.
enum NoteSlot { WindowSlot, ObtainedSlot, PreviousSlot };

void BeginMainWindowDrawing(DrawingNotes& notes) {
    notes.Slots[WindowSlot] = ThisRun.MainWindow;
    notes.Slots[ObtainedSlot] = ThisRun.MainWindow != nullptr ? platform::GetWindowContext(ThisRun.MainWindow) : nullptr;
    notes.Slots[PreviousSlot] = CurrentDC;
    CurrentDC = static_cast<platform::DrawContext*>(notes.Slots[ObtainedSlot]);
}

void EndMainWindowDrawing(DrawingNotes& notes) {
    CurrentDC = static_cast<platform::DrawContext*>(notes.Slots[PreviousSlot]);
    if (notes.Slots[ObtainedSlot] != nullptr) {
        platform::ReleaseWindowContext(static_cast<platform::Window*>(notes.Slots[WindowSlot]),
                                       static_cast<platform::DrawContext*>(notes.Slots[ObtainedSlot]));
    }
}

}  // namespace

void InstallMainWindowView() {
    InstallGameView(GameView{
        .BeginDrawing = BeginMainWindowDrawing,
        .EndDrawing = EndMainWindowDrawing,
        .DrawBoard = DrawBoard,
        .DrawCell = DrawCell,
        .DrawFallingColumn = DrawFallingColumn,
        .DrawGoalText = DrawGoalText,
        .DrawScoreValue = DrawScoreValue,
        .DrawStatusText = DrawStatusText,
        .DrawTimeBar = DrawTimeBar,
        .PlaySoundEffect = PlaySoundEffect,
        .RunHighScoreNameDialog = RunHighScoreNameDialog,
        .RunHighScoreTableDialog = RunHighScoreTableDialog,
        .SetGameTimer = SetGameTimer,
        .KillGameTimer = KillGameTimer,
    });
}
