// The list view in report form: columns of set widths and alignments, rows
// of texts one per column, and row states. A tap selects the tapped row
// alone; every state change notifies the dialog at once (ListItemChanged).
#include "platform/lists/control_listview.h"

#include <algorithm>

#include "platform/controls/control_internal.h"
#include "platform/controls/control_notices.h"
#include "platform/message/message.h"
#include "platform/window/window_activation.h"

namespace platform {

namespace {

// Keeps a report list's columns, row texts and row state bits, draws them, and turns taps and
// arrow keys into a selection of one row. Row states change through a single helper that repaints
// and sends the dialog a notice before it returns. The dialog may alter the list inside that
// notice, so loops read the row count again and key handling looks the control's state up again.
// Drawing and tapping share one layout without scrolling: a row's place is its index times the row
// height, below the border.
constexpr int CellPadding = 2;

// The frame's thickness in pixels. Row layout, hit-testing and painting all take it from here, so
// that they agree.
int BorderOf(const ControlState& state) { return (state.Style & StyleBorder) ? 1 : 0; }

bool ValidRow(const ControlState& state, int item) { return item >= 0 && item < int(state.Rows.size()); }

// Sets one row's state; notifies when it changed. The row is looked up
// again after the notification: the dialog may have changed the list.
void SetRowState(Window* control, int item, uint32_t state, uint32_t mask) {
    ControlState* list = ControlOf(control, ControlKind::ListView);
    if (!list || !ValidRow(*list, item)) return;
    ListRow& row = list->Rows[size_t(item)];
    const uint32_t oldState = row.State;
    // Only bits in the mask change. With old state 01 and new bits 10, mask 11 gives 10, while
    // mask 10 keeps the old bit and gives 11.
    const uint32_t newState = (oldState & ~mask) | (state & mask);
    // Leaving early means no notice without a change, so a dialog that sets the same state again
    // from its own handler does not loop.
    if (newState == oldState) return;
    row.State = newState;
    InvalidateWindow(control);
    if (Window* dialog = DialogOfControl(control)) {
        // The notice lives on this stack frame, so the dialog may use the pointer only while it
        // handles the message.
        ListItemNotice notice{{control, control->Id, ListItemChanged}, item, 0, newState, oldState, ListChangedState};
        SendToWindow(dialog, MsgNotify, uintptr_t(control->Id), reinterpret_cast<intptr_t>(&notice));
    }
}

}  // namespace

// Clipped to the sides but not to the bottom, so callers that draw intersect it with the visible
// area. With a border of 1 and rows 16 high, item 2 runs from 33 to 49.
Rect ListRowRect(const Window* window, const ControlState& control, int item) {
    if (!ValidRow(control, item)) return {};
    const int border = BorderOf(control);
    const Rect client = ClientRect(window);
    const int top = border + item * ListRowHeight;
    return {border, top, client.Right - border, top + ListRowHeight};
}

bool ListViewInsertColumn(Window* control, int index, int width, ColumnAlign align) {
    ControlState* state = ControlOf(control, ControlKind::ListView);
    if (!state || index < 0 || width < 0) return false;
    // An index past the end appends. Row texts are kept by column index and are not shifted here,
    // so a column inserted in the middle shows the texts already stored at its index.
    index = std::min(index, int(state->Columns.size()));
    state->Columns.insert(state->Columns.begin() + index, ListColumn{width, align});
    InvalidateWindow(control);
    return true;
}

int ListViewColumnCount(const Window* control) {
    const ControlState* state = ControlOf(control, ControlKind::ListView);
    return state ? int(state->Columns.size()) : 0;
}

bool ListViewSetItemCount(Window* control, int count) {
    ControlState* state = ControlOf(control, ControlKind::ListView);
    if (!state || count < 0) return false;
    // The row count stays as it was; rows still have to be inserted one by one.
    state->Rows.reserve(size_t(count));
    return true;
}

int ListViewInsertItem(Window* control, int index, std::u16string_view text) {
    ControlState* state = ControlOf(control, ControlKind::ListView);
    if (!state || index < 0) return -1;
    // An index past the end appends, and the answer is the place the row really got: 10 on a list
    // of three rows gives 3.
    index = std::min(index, int(state->Rows.size()));
    ListRow row;
    row.Texts.emplace_back(text);
    state->Rows.insert(state->Rows.begin() + index, std::move(row));
    InvalidateWindow(control);
    return index;
}

int ListViewItemCount(const Window* control) {
    const ControlState* state = ControlOf(control, ControlKind::ListView);
    return state ? int(state->Rows.size()) : 0;
}

bool ListViewSetItemText(Window* control, int item, int subItem, std::u16string_view text) {
    ControlState* state = ControlOf(control, ControlKind::ListView);
    // The max lets column 0 be set before any column exists, as ListViewInsertItem also allows.
    if (!state || !ValidRow(*state, item) || subItem < 0 || subItem >= std::max(1, int(state->Columns.size()))) {
        return false;
    }
    std::vector<std::u16string>& texts = state->Rows[size_t(item)].Texts;
    // Rows hold only as many texts as were set. Setting column 3 of a row with one text grows it
    // to four, leaving columns 1 and 2 empty.
    if (int(texts.size()) <= subItem) texts.resize(size_t(subItem) + 1);
    texts[size_t(subItem)].assign(text);
    InvalidateWindow(control);
    return true;
}

std::u16string_view ListViewItemText(const Window* control, int item, int subItem) {
    const ControlState* state = ControlOf(control, ControlKind::ListView);
    if (!state || !ValidRow(*state, item) || subItem < 0) return {};
    const std::vector<std::u16string>& texts = state->Rows[size_t(item)].Texts;
    // A column whose text was not set reads as empty. The view refers to the stored text, so use
    // or copy it before the row changes.
    return subItem < int(texts.size()) ? std::u16string_view(texts[size_t(subItem)]) : std::u16string_view();
}

bool ListViewSetItemState(Window* control, int item, uint32_t state, uint32_t mask) {
    ControlState* list = ControlOf(control, ControlKind::ListView);
    if (!list || (item != -1 && !ValidRow(*list, item))) return false;
    if (item != -1) {
        SetRowState(control, item, state, mask);
        return true;
    }
    // The count is read again on each pass because a notice may add or remove rows.
    for (int i = 0; i < ListViewItemCount(control); ++i) SetRowState(control, i, state, mask);
    return true;
}

uint32_t ListViewItemState(const Window* control, int item, uint32_t mask) {
    const ControlState* state = ControlOf(control, ControlKind::ListView);
    if (!state || !ValidRow(*state, item)) return 0;
    // Zero can mean that the masked bits are clear or, from the check above, that there is no such
    // row.
    return state->Rows[size_t(item)].State & mask;
}

bool ListViewSetFullRowSelect(Window* control, bool on) {
    ControlState* state = ControlOf(control, ControlKind::ListView);
    if (!state) return false;
    state->FullRowSelect = on;
    InvalidateWindow(control);
    return true;
}

Rect ListViewRowRect(const Window* control, int item) {
    const ControlState* state = ControlOf(control, ControlKind::ListView);
    return state ? ListRowRect(control, *state, item) : Rect{};
}

// With -1 the loop clears all rows and nothing is selected after it. True means only that the
// index was accepted: the dialog may have taken the selection off again, which is why MoveListRow
// checks the row afterwards.
bool ChooseListRow(Window* control, int index) {
    ControlState* state = ControlOf(control, ControlKind::ListView);
    if (!state || index < -1 || index >= int(state->Rows.size())) return false;
    // The others lose their selection first, then the tapped row gains it.
    for (int i = 0; i < ListViewItemCount(control); ++i) {
        if (i != index) SetRowState(control, i, 0, ListItemSelected | ListItemFocused);
    }
    // The notices from the loop may have removed this row; SetRowState checks the index again and
    // then does nothing.
    if (index >= 0) SetRowState(control, index, ListItemSelected | ListItemFocused, ListItemSelected | ListItemFocused);
    return true;
}

void MoveListRow(Window* control, uintptr_t key) {
    ControlState* state = ControlOf(control, ControlKind::ListView);
    if (!state || state->Rows.empty()) return;
    const int last = int(state->Rows.size()) - 1;
    // Movement starts from the row last tapped or reached by key. When that is no longer a valid
    // row, the first selected row serves, and failing that -1.
    int from = state->FocusRow;
    if (from < 0 || from > last) {
        from = -1;
        for (int i = 0; i <= last && from < 0; ++i) {
            if (state->Rows[size_t(i)].State & ListItemSelected) from = i;
        }
    }
    int to, step;
    switch (key) {
    // With no starting row, Up goes to row 0. From row 0 it gives -1, so the loop below does not
    // run and the selection stays.
    case KeyArrowUp: to = from < 0 ? 0 : from - 1; step = -1; break;
    case KeyArrowDown: to = from + 1; step = 1; break;
    // Home and End step inward from their end, so if the outermost row is refused the next one in
    // is tried.
    case KeyHome: to = 0; step = 1; break;
    case KeyEnd: to = last; step = -1; break;
    default: return;
    }
    // A row the dialog takes the selection off again is passed over.
    for (; to >= 0 && to <= last; to += step) {
        // Stops on coming back to the start. With five rows and row 3 as the start, Home tries 0,
        // 1 and 2 at most.
        if (to == from) return;
        ChooseListRow(control, to);
        // The notices sent while choosing may have removed the control or shortened the list, so
        // the earlier pointer is not relied on.
        state = ControlOf(control, ControlKind::ListView);
        if (!state || to >= int(state->Rows.size())) return;
        // Set even for a row that is then refused, so the next key goes on from the last row
        // tried.
        state->FocusRow = to;
        if (state->Rows[size_t(to)].State & ListItemSelected) return;
    }
}

intptr_t ListViewProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    ControlState* state = ControlOf(window, ControlKind::ListView);
    if (!state) return ControlDefault(window, message, wparam, lparam);
    switch (message) {
    case MsgLButtonDown: {
        FocusWindow(window);
        const int y = PointY(lparam) - BorderOf(*state);
        // A tap on the top border gives y -1, which division would round to row 0; the test makes
        // it no row instead.
        const int row = y >= 0 ? y / ListRowHeight : -1;
        // A tap below the last row counts as -1 and clears the selection. With a border of 1 and
        // rows 16 high, y 40 gives 39 / 16 = 2, which is no row in a list of two.
        const int tapped = row < int(state->Rows.size()) ? row : -1;
        ChooseListRow(window, tapped);
        // Looked up again because the notices may have removed the control.
        if (ControlState* after = ControlOf(window, ControlKind::ListView)) after->FocusRow = tapped;
        return 0;
    }
    case MsgKeyDown:
        if (wparam == KeyArrowUp || wparam == KeyArrowDown || wparam == KeyHome || wparam == KeyEnd) {
            ShowFocusCues(DialogOfControl(window));
            MoveListRow(window, wparam);
            return 0;
        }
        return ControlDefault(window, message, wparam, lparam);
    case MsgPaint:
        return PaintControl(window, [window, state](DrawContext* dc, const Rect& client) {
            FillBox(dc, client, SystemColourRole::Window);
            if (state->Style & StyleBorder) FrameBox(dc, client, SystemColourRole::WindowFrame);
            const int border = BorderOf(*state);
            const Rect inner{client.Left + border, client.Top + border, client.Right - border, client.Bottom - border};
            for (int item = 0; item < int(state->Rows.size()); ++item) {
                const Rect row = IntersectRects(ListRowRect(window, *state, item), inner);
                // Rows run downward, so the first one wholly outside the visible area ends the
                // drawing.
                if (RectIsEmpty(row)) break;
                const bool selected = (state->Rows[size_t(item)].State & ListItemSelected) != 0;
                int left = inner.Left;
                for (int column = 0; column < int(state->Columns.size()); ++column) {
                    const ListColumn& col = state->Columns[size_t(column)];
                    const Rect cell = IntersectRects({left, row.Top, left + col.Width, row.Bottom}, inner);
                    // Advances by the full width even when the cell was clipped, which keeps later
                    // columns in their places.
                    left += col.Width;
                    // Without FullRowSelect only column 0 of a selected row is lit.
                    const bool lit = selected && (column == 0 || state->FullRowSelect);
                    if (lit) FillBox(dc, cell, SystemColourRole::Highlight);
                    const Rect text{cell.Left + CellPadding, cell.Top, cell.Right - CellPadding, cell.Bottom};
                    DrawLabel(dc, ListViewItemText(window, item, column), text, col.Align,
                              SystemColour(lit ? SystemColourRole::HighlightText : SystemColourRole::WindowText), true);
                }
            }
            if (FocusFrameShown(window)) {
                const Rect row = IntersectRects(ListRowRect(window, *state, state->FocusRow), inner);
                // With no focus row, or one out of view, the frame goes round the whole inner
                // area, so keyboard focus still shows.
                DrawFocusFrame(dc, RectIsEmpty(row) ? inner : row);
            }
        });
    default:
        return ControlDefault(window, message, wparam, lparam);
    }
}

}  // namespace platform
