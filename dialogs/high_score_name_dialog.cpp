// Dialog 150: the name of a new high score. The entry is made, with an
// empty name, the moment the dialog opens; Done stores the typed name.
#include "dialogs/high_score_name_dialog.h"

#include <algorithm>
#include <string>

#include "app/dialog_services.h"
#include "app/main_window.h"
#include "platform/controls/control_edit.h"
#include "platform/controls/control_ops.h"
#include "platform/dialog/dialog_template_window.h"
#include "platform/shell/shell.h"
#include "platform/shell/shell_input_panel.h"
#include "platform/system/system_date.h"
#include "platform/window/window_activation.h"
#include "rules/high_score_insert.h"
#include "state/records.h"
#include "state/run_state.h"

namespace {

// The units of a stored name before its zero.
constexpr int MaxNameLength = int(sizeof(HighScoreEntry::Name) / sizeof(char16_t)) - 1;

std::u16string DecimalText(int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// The entry being made, or null when NewHighScoreIndex or Level name no
// slot (the dialog then changes nothing in the tables).
HighScoreEntry* NewEntry() {
    if (ThisRun.NewHighScoreIndex < 0 || ThisRun.NewHighScoreIndex >= HighScoresPerLevel) return nullptr;
    if (Game.Level < 0 || Game.Level >= HighScoreLevels) return nullptr;
    return &Prefs.HighScoreTable[Game.Level][ThisRun.NewHighScoreIndex];
}

void Initialise(platform::Window* dialog) {
    platform::SetDoneButton(dialog, true);
    PlaceAboveInputPanel(dialog);
    CreateEmptyMenuBar(dialog, false);
    platform::SetControlText(platform::DialogControl(dialog, RoundTextId), DecimalText(Game.Round));
    platform::SetControlText(platform::DialogControl(dialog, ScoreTextId), DecimalText(Game.Score));
    // The edit takes no more than the stored name holds, so Done cuts nothing.
    platform::SetEditLimit(platform::DialogControl(dialog, NameEditId), MaxNameLength);
    platform::FocusWindow(platform::DialogControl(dialog, NameEditId));
    if (HighScoreEntry* entry = NewEntry()) {
        const platform::SystemDate today = platform::TodayUtc();
        entry->Name[0] = 0;
        entry->Round = Game.Round;
        entry->Score = Game.Score;
        entry->Year = today.Year;
        entry->Month = today.Month;
        entry->Day = today.Day;
    }
}

}  // namespace

bool HighScoreNameDialog(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t) {
    if (message == platform::MsgInitDialog) {
        Initialise(dialog);
        return false;  // the focus stays on the edit
    }
    if (message == platform::MsgCommand && platform::LowWord(wparam) == platform::DoneCommand) {
        // At most 9 characters and the zero, whatever the edit holds.
        char16_t name[MaxNameLength + 1] = {};
        platform::ControlText(platform::DialogControl(dialog, NameEditId), name, MaxNameLength + 1);
        name[MaxNameLength] = 0;
        if (HighScoreEntry* entry = NewEntry()) std::copy(std::begin(name), std::end(name), entry->Name);
        CloseDialog(dialog, 1);
        return true;
    }
    return false;
}

void RunHighScoreNameDialog() {
    // The hidden input-panel marker of the template raises the panel while
    // the name edit has the focus.
    platform::SetInputPanelRequest(platform::SetInputPanelUp);
    platform::RunModalDialog(HighScoreNameDialogId, ThisRun.MainWindow, HighScoreNameDialog);
}
