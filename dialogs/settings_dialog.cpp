// Dialog 110, Game Settings: the skill level (a change abandons the game in
// progress, after a question when one is under way), sound on or off, and
// the Light or Dark colours, all applied when Done is pressed.
#include "dialogs/settings_dialog.h"

#include "app/dialog_services.h"
#include "app/help.h"
#include "app/main_window.h"
#include "platform/lists/control_dropdown.h"
#include "platform/dialog/dialog_message_box.h"
#include "platform/dialog/dialog_template_window.h"
#include "platform/shell/shell.h"
#include "platform/window/window_paint.h"
#include "rules/game_flow.h"
#include "state/records.h"
#include "state/run_state.h"
#include "ui/colour_scheme.h"
#include "ui/dialog_title.h"

namespace {

using namespace platform;

// Shows the current level, sound and colour choices in three drop-down lists and writes them back
// to Game and Prefs on Done. An item's position in its list is the stored value, so the order of
// the items must not change. Until Done nothing is stored; Apply then reads each list in turn, and
// a level change goes through MayChangeLevel first. The main window is repainted once at the end
// if the level or colours changed.
void Fill(Window* dialog, int id, std::initializer_list<std::u16string_view> items, int selected) {
    Window* list = DialogControl(dialog, id);
    for (std::u16string_view item : items) DropDownAddItem(list, item);
    DropDownSelect(list, selected);
}

void Initialise(Window* dialog) {
    InitFullScreenDialog(dialog);
    CreateEmptyMenuBar(dialog, true);
    Fill(dialog, LevelListId, {u"Easy", u"Medium", u"Hard"}, Game.Level);
    Fill(dialog, SoundListId, {u"Off", u"On"}, Prefs.SoundOn);
    Fill(dialog, ColoursListId, {u"Light", u"Dark"}, Prefs.ColourScheme);
}

// Whether the level may change now: at once when no game is under way,
// else when the player agrees to abandon it.
bool MayChangeLevel(Window* dialog) {
    // With no game to lose, the question is skipped.
    if (Game.Phase == PhaseIdle || Game.Phase == PhaseGameOver) return true;
    return ShowMessageBox({dialog, u"New Game",
                           u"Changing the skill level will start a new game.  Do you want to proceed?",
                           MessageBoxButtons::YesNo, MessageBoxIcon::Question, AnswerNo}) == AnswerYes;
}

void Apply(Window* dialog) {
    bool changed = false;
    const int level = DropDownSelection(DialogControl(dialog, LevelListId));
    // The question comes last, so it appears only for a real change of level. Answering No keeps
    // the old level, but the sound and colour choices below still apply.
    if (level >= 0 && level != Game.Level && MayChangeLevel(dialog)) {
        // The level is stored before the deal, and the fields below are set after it, so their
        // values stand whatever DealRound leaves in them.
        Game.Level = level;
        DealRound();
        Game.OffsetColumns = 0;
        Game.Phase = PhaseIdle;
        Game.Round = 1;
        Game.Score = 0;
        Game.Paused = 0;
        changed = true;
    }
    const int sound = DropDownSelection(DialogControl(dialog, SoundListId));
    // A negative selection means nothing is chosen, and the stored setting is kept.
    if (sound >= 0) Prefs.SoundOn = uint8_t(sound);
    const int scheme = DropDownSelection(DialogControl(dialog, ColoursListId));
    if (scheme >= 0 && scheme != Prefs.ColourScheme) {
        // ApplyColourScheme takes no argument, so the choice is stored before the call.
        Prefs.ColourScheme = uint8_t(scheme);
        ApplyColourScheme();
        changed = true;
    }
    // A change of sound alone needs no repaint. The window may be null when the procedure is
    // driven without one.
    if (changed && ThisRun.MainWindow) InvalidateWindow(ThisRun.MainWindow, false);
}

}  // namespace

bool SettingsDialog(Window* dialog, uint32_t message, uintptr_t wparam, intptr_t) {
    switch (message) {
    case MsgInitDialog:
        Initialise(dialog);
        return true;
    case MsgPaint: {
        PaintSession session = BeginPaint(dialog);
        if (session.Context) PaintDialogTitle(session.Context, u"Game Settings");
        EndPaint(dialog, session);
        return true;
    }
    case MsgHelp:
        ShowHelp(false);
        return false;
    case MsgCommand:
        // Other commands, such as those from the drop-down lists, are left unhandled.
        if (LowWord(wparam) != unsigned(DoneCommand)) return false;
        // Must come before closing: Apply reads the dialog's controls and may show its question
        // over the dialog.
        Apply(dialog);
        CloseDialog(dialog, 1);
        return true;
    default:
        return false;
    }
}

void RunSettingsDialog() { RunModalDialog(SettingsDialogId, ThisRun.MainWindow, SettingsDialog); }
