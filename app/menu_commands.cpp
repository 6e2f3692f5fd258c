// The menu commands.
#include "app/menu_commands.h"

#include "app/app_texts.h"
#include "app/help.h"
#include "app/main_window.h"
#include "dialogs/about_dialog.h"
#include "dialogs/high_score_table_dialog.h"
#include "dialogs/settings_dialog.h"
#include "platform/dialog/dialog_message_box.h"
#include "platform/message/message.h"
#include "rules/game_flow.h"
#include "rules/game_view.h"
#include "state/record_storage.h"

void HandleMenuCommand(platform::Window* window, int command) {
    using namespace platform;
    switch (command) {
    case CommandAbout:
        RunAboutDialog();
        break;
    case CommandNewGame:
        if (ShowMessageBox({window, NewGameCaption, NewGameText, MessageBoxButtons::YesNo, MessageBoxIcon::Question,
                            AnswerNo}) == AnswerYes) {
            // Taken only after Yes, so the window's context is not held while the question is
            // open. CurrentDC is the main window's while StartNewGame runs, and the closing brace
            // gives it back.
            MainWindowDrawing drawing;
            StartNewGame();
        }
        break;
    case CommandSettings:
        RunSettingsDialog();
        // Saves however the dialog ended, as no result is looked at. Shutdown saves too, but a run
        // cut short would not reach it.
        SaveRecords();
        break;
    case CommandHighScores:
        RunHighScoreTableDialog();
        break;
    case CommandHowToPlay:
        ShowHelp(false);
        break;
    case CommandExit:
        // Only queued, so this call returns before the close is handled.
        PostToWindow(window, MsgClose, 0, 0);
        break;
    default:
        break;  // among them 221 and 222, the menu-bar buttons
    }
}
