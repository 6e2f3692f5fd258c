// The program in process on the headless backend, as RunProgram starts it
// (without the single-instance claim and with the loop run by the clock).
#include "bench/support/game_session.h"

#include <stdlib.h>

#include <filesystem>

#include "app/app_texts.h"
#include "app/main_window.h"
#include "app/main_window_view.h"
#include "app/program.h"
#include "board/clear_animation.h"
#include "platform/headless/headless_backend.h"
#include "platform/shell/shell.h"
#include "platform/store/store.h"
#include "platform/window/window.h"
#include "platform/window/window_paint.h"
#include "rules/game_view.h"
#include "state/records.h"
#include "state/run_state.h"

namespace {

const char session_module = 0;

// A device-screen press on the board, in the middle of the main window.
void TapBoard() {
    platform::headless::PushTap(100, 26 + 100);
    platform::headless::AdvanceClock(0);
}

}  // namespace

GameSession::GameSession() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaloom-measure-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    platform::headless::InstallHeadless(1000);
    platform::SetStoreRoot(folder_);
    ResetRunState();
    InstallMainWindowView();
    const char* reason = nullptr;
    if (!InitApplication(&session_module, &reason)) return;
    platform::WindowSpec spec;
    spec.ClassName = MainWindowClass;
    spec.Title = ProgramTitle;
    spec.DefaultPlacement = true;
    spec.Visible = true;
    platform::Window* window = platform::CreateWindow(spec);
    if (window == nullptr) return;
    platform::ShowWindow(window, true);
    platform::RefreshNavigationBar();
    platform::UpdateWindowNow(window);
    platform::headless::AdvanceClock(0);
    TapBoard();  // a new game, dealt and waiting
    TapBoard();  // the round begins
    ready_ = Game.Phase == PhasePlaying && !Game.Paused;
    dealt_ = Game;
    dealtTimeLeft_ = Game.RoundDeadline - platform::headless::Now();
}

GameSession::~GameSession() {
    if (ThisRun.MainWindow != nullptr && platform::IsWindow(ThisRun.MainWindow)) platform::DestroyWindow(ThisRun.MainWindow);
    Shutdown();
    platform::StopShell();
    platform::headless::UninstallHeadless();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

void GameSession::ClearWord() {
    // Every word starts from the same dealt board (shown again) with the
    // round's time still all there, so every word's frames are the same
    // work and the clock never ends the game.
    Game = dealt_;
    Game.RoundDeadline = platform::headless::Now() + dealtTimeLeft_;
    Repaint();
    static const CellPos path[] = {{7, 0}, {6, 1}, {7, 2}, {6, 3}, {5, 4}, {6, 5}, {7, 6}, {6, 7}};
    for (int i = 0; i < 8; ++i) Game.SelectionPath[i] = path[i];
    Game.PathLength = 8;
    {
        MainWindowDrawing drawing;
        StartClearing();
    }
    platform::headless::AdvanceClock(0);  // the tap's own present
}

bool GameSession::Animating() const { return Game.AnimationRunning != 0; }

void GameSession::RunFrame() { platform::headless::AdvanceClock(70); }

void GameSession::Repaint() {
    platform::InvalidateWindow(ThisRun.MainWindow);
    platform::headless::AdvanceClock(0);
}
