// Dialog 160: the high-score tables, one level a tab along the bottom, the
// entry of the game just ended selected, and Reset for the level shown.
#include "dialogs/high_score_table_dialog.h"

#include "app/dialog_services.h"
#include "app/help.h"
#include "app/main_window.h"
#include "dialogs/high_score_list.h"
#include "platform/lists/control_listview.h"
#include "platform/controls/control_notices.h"
#include "platform/controls/control_ops.h"
#include "platform/lists/control_tab.h"
#include "platform/dialog/dialog_message_box.h"
#include "platform/dialog/dialog_template_window.h"
#include "platform/shell/shell.h"
#include "platform/text/text_draw.h"
#include "platform/window/window_paint.h"
#include "rules/high_score_insert.h"
#include "state/records.h"
#include "state/run_state.h"
#include "ui/current_dc.h"
#include "ui/dialog_title.h"
#include "ui/primitives.h"

namespace {

using namespace platform;

// Builds the tabs and list when the dialog opens, then answers messages that draw tabs, switch
// level or clear a table. ThisRun.ShownTableLevel ties these together: opening and tab changes set
// it, while filling and resetting use it. Tab positions double as level numbers, and list rows are
// twice the entry index. The rows and columns must be in place before FillHighScoreList runs,
// since it only sets texts. A reset edits Prefs directly and then fills the list again.
constexpr int ListRows = 9;  // entry k in row 2k; the odd rows separate them

struct ColumnSpec {
    int Width;
    ColumnAlign Align;
};
// The order must match the column numbers FillHighScoreList writes: name, score, round, date.
constexpr ColumnSpec Columns[] = {
    {81, ColumnAlign::Left}, {48, ColumnAlign::Right}, {40, ColumnAlign::Right}, {64, ColumnAlign::Right}};

Window* List(Window* dialog) { return DialogControl(dialog, HighScoreListId); }
Window* Tabs(Window* dialog) { return DialogControl(dialog, LevelTabsId); }

void Initialise(Window* dialog) {
    InitFullScreenDialog(dialog);
    CreateEmptyMenuBar(dialog, true);

    Window* tabs = Tabs(dialog);
    TabInsertItem(tabs, 0, u"Easy");
    TabInsertItem(tabs, 1, u"Medium");
    TabInsertItem(tabs, 2, u"Hard");
    // The tabs are inserted in level order, so Game.Level serves as a tab index here and OnNotice
    // can take a tab index as a level.
    TabSelect(tabs, Game.Level);
    SetCommonControlsVersion(tabs, 0x20c);

    Window* list = List(dialog);
    if (list) {
        const Rect box = list->Bounds;  // already relative to the dialog
        // Only the left edge moves, so the list becomes one pixel wider.
        MoveWindow(list, {box.Left - 1, box.Top, box.Right, box.Bottom});
    }
    SetCommonControlsVersion(list, 0x20c);
    ListViewSetFullRowSelect(list, true);
    for (int c = 0; c < int(std::size(Columns)); ++c) ListViewInsertColumn(list, c, Columns[c].Width, Columns[c].Align);
    ListViewSetItemCount(list, ListRows);
    // All nine rows start blank. Filling writes only the even ones, so the odd ones stay empty as
    // separators.
    for (int row = 0; row < ListRows; ++row) ListViewInsertItem(list, row, u"");

    ThisRun.ShownTableLevel = Game.Level;
    FillHighScoreList(list, ThisRun.ShownTableLevel);
    if (ThisRun.NewHighScoreIndex != NoHighScoreEntry) {
        // The index is doubled to reach the entry's row: entry 3 is in row 6. With no new entry,
        // nothing is selected.
        ListViewSetItemState(list, 2 * ThisRun.NewHighScoreIndex, ListItemSelected, ListItemSelected);
    }
}

// The owner-drawn tab: white and its text set 2 pixels lower and further
// right when chosen, button-face grey otherwise.
void DrawTab(Window* dialog, const DrawItemRequest& request) {
    // FillSolidRect and DrawText below draw on CurrentDC, so the request's context has to be in
    // place before them and stay until the function returns.
    ScopedCurrentDC occasion(request.Context);
    Window* tabs = Tabs(dialog);
    const int selected = TabSelection(tabs);
    char16_t text[21] = {};
    // A negative result is raised to 0; otherwise the cast to size_t below would make it a huge
    // length.
    const int length = std::max(0, TabItemText(tabs, request.Item, text, 21));
    Rect box = request.Box;
    // The top 3 pixel rows of the box are left unfilled. Text then starts 3 down and 4 right of
    // the box corner, or 5 down and 6 right on the chosen tab.
    box.Top += 3;
    if (request.Item == selected) {
        FillSolidRect(box, ColourFromHex(0xFFFFFF));
        box.Top += 2;
        box.Left += 2;
    } else {
        FillSolidRect(box, SystemColour(SystemColourRole::ButtonFace));
    }
    DrawText(CurrentDC, box.Left + 4, box.Top, 0, nullptr, std::u16string_view(text, size_t(length)));
}

void OnNotice(Window* dialog, intptr_t lparam) {
    const ControlNotice* notice = NoticeOf(lparam);
    if (notice->Id == LevelTabsId && notice->Code == TabSelectionChanged) {
        const int selected = TabSelection(notice->From);
        // A notice for the level already shown changes nothing, so the new entry's mark survives
        // it.
        if (selected != ThisRun.ShownTableLevel) {
            ThisRun.ShownTableLevel = selected;
            // Row -1 addresses all rows. The mark belongs to the table of the game's level, so it
            // is dropped on a switch, and returning to that tab does not restore it.
            ListViewSetItemState(List(dialog), -1, 0, ListItemSelected);
            FillHighScoreList(List(dialog), ThisRun.ShownTableLevel);
        }
        return;
    }
    if (notice->Id == HighScoreListId && notice->Code == ListItemChanged) {
        const ListItemNotice* change = ListNoticeOf(lparam);
        // Odd rows are separators and must not stay selected. Acting only when the new state
        // includes selection means that clearing it here cannot set off the same step again.
        if ((change->Item & 1) && (change->Changed & ListChangedState) && (change->NewState & ListItemSelected)) {
            ListViewSetItemState(notice->From, change->Item, 0, ListItemSelected);
        }
    }
}

void ResetShownTable(Window* dialog) {
    const int answer = ShowMessageBox({dialog, u"Reset High Scores",
                                       u"Do you want to reset the high scores for the skill level displayed?",
                                       MessageBoxButtons::YesNo, MessageBoxIcon::Question, AnswerNo});
    // The level may have come straight from TabSelection, so its range is checked before it
    // indexes the tables.
    if (answer != AnswerYes || ThisRun.ShownTableLevel < 0 || ThisRun.ShownTableLevel >= HighScoreLevels) return;
    for (HighScoreEntry& entry : Prefs.HighScoreTable[ThisRun.ShownTableLevel]) {
        // A zero in the first unit is enough, because HighScoreNameText stops there and shows
        // dashes.
        entry.Name[0] = 0;  // the rest of the name stays as it was
        entry.Score = 0;
        entry.Round = 0;
        entry.Year = 0;
        entry.Month = 0;
        entry.Day = 0;
    }
    FillHighScoreList(List(dialog), ThisRun.ShownTableLevel);
}

}  // namespace

bool HighScoreTableDialog(Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    switch (message) {
    case MsgInitDialog:
        Initialise(dialog);
        return true;
    case MsgPaint: {
        PaintSession session = BeginPaint(dialog);
        if (session.Context) PaintDialogTitle(session.Context, u"High Scores");
        // Runs even when there was no context to draw on, so each BeginPaint is matched.
        EndPaint(dialog, session);
        return true;
    }
    case MsgDrawItem:
        // lparam is read as a draw request only for the tab control.
        if (wparam == uintptr_t(LevelTabsId)) DrawTab(dialog, *DrawItemOf(lparam));
        return false;
    case MsgNotify:
        OnNotice(dialog, lparam);
        return false;
    case MsgHelp:
        ShowHelp(false);
        return false;
    case MsgCommand:
        if (LowWord(wparam) == unsigned(DoneCommand)) {
            CloseDialog(dialog, 1);
            return true;
        }
        // Reset leaves the dialog open, with the cleared table on view.
        if (LowWord(wparam) == unsigned(ResetButtonId)) {
            ResetShownTable(dialog);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void RunHighScoreTableDialog() { RunModalDialog(HighScoreTableDialogId, ThisRun.MainWindow, HighScoreTableDialog); }
