// What a dialog asks of a list view (report view).
// Each call checks that the window is a control of the right kind and
// answers false, -1 or an empty value otherwise.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/geometry/geometry.h"
#include "platform/window/window.h"

namespace platform {

enum class ColumnAlign : uint8_t { Left, Right, Centre };
bool ListViewInsertColumn(Window* control, int index, int width, ColumnAlign align);
int ListViewColumnCount(const Window* control);
// Announces how many rows will come (reserves room; adds none).
bool ListViewSetItemCount(Window* control, int count);
// A row with `text` in column 0; answers its index, or -1.
int ListViewInsertItem(Window* control, int index, std::u16string_view text);
int ListViewItemCount(const Window* control);
bool ListViewSetItemText(Window* control, int item, int subItem, std::u16string_view text);
std::u16string_view ListViewItemText(const Window* control, int item, int subItem);
// Sets the bits of `mask` of the row's state (item -1: every row) to those
// of `state`. Each row whose state changes notifies ListItemChanged at once,
// and the notified dialog may change states again.
bool ListViewSetItemState(Window* control, int item, uint32_t state, uint32_t mask);
uint32_t ListViewItemState(const Window* control, int item, uint32_t mask);
// A selected row is highlighted across all columns, not only in column 0.
bool ListViewSetFullRowSelect(Window* control, bool on);
// The row's rectangle in the control's coordinates; empty for no such row.
Rect ListViewRowRect(const Window* control, int item);

// The controls' own files only (control_internal.h brings these in).
struct ControlState;
intptr_t ListViewProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
// Choosing as the user does (taps, keys and the driver share it).
bool ChooseListRow(Window* control, int index);  // -1: deselect every row
// Moves the selection a row up or down, to its first or last row
// (KeyArrowUp, KeyArrowDown, KeyHome, KeyEnd), as the user's choice; a row
// the dialog will not keep selected is passed over.
void MoveListRow(Window* control, uintptr_t key);
// Layout shared by drawing and hit-testing.
Rect ListRowRect(const Window* window, const ControlState& control, int item);

}  // namespace platform
