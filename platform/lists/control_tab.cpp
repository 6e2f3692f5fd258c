// The tab control: a row of tabs of one fixed width hanging from its top
// edge (tabs along the bottom of a page), the chosen tab drawn larger and
// joined to the page. Owner-drawn tabs are filled by the dialog through
// MsgDrawItem; the control draws their borders around them.
#include "platform/lists/control_tab.h"

#include <algorithm>

#include "platform/controls/control_internal.h"
#include "platform/controls/control_notices.h"
#include "platform/message/message.h"

namespace platform {

namespace {

// Lays out, draws and hit-tests a row of tabs whose labels and chosen index live in the
// ControlState that ControlOf finds for the window. Each rectangle is computed afresh from the
// labels and the selection, so nothing cached can go stale, and whatever changes either one must
// invalidate the window. TabProc sends presses and arrow keys through ChooseTab, which tells the
// dialog, while TabSelect changes the same index silently. Painting and hit-testing both take
// their rectangles from TabItemRect, so they agree on where a tab lies.
constexpr int FirstTabLeft = 4;  // leaves the first tab's border in view
constexpr int TabPadding = 6;    // on each side of the widest text
constexpr int MinimumTabWidth = 40;

}  // namespace

// The widest label sets the width of all tabs, so inserting one long label moves every tab after
// the first. A widest text of 50 pixels gives 50 + 12 = 62; one of 20 gives 32, which is raised to
// 40.
int TabWidth(const ControlState& control) {
    int widest = 0;
    for (const std::u16string& item : control.Items) widest = std::max(widest, MeasureText(item));
    return std::max(MinimumTabWidth, widest + 2 * TabPadding);
}

// Unchosen tabs stop two pixels above the bottom; the chosen one reaches
// the bottom and sticks out two pixels at each side.
Rect TabRect(const ControlState& control, int index) {
    if (index < 0 || index >= int(control.Items.size())) return {};
    const int width = TabWidth(control);
    // With a width of 62, tab 1 spans 66 to 128, or 64 to 130 when chosen, so a chosen tab
    // overlaps its neighbours by two pixels.
    Rect tab{FirstTabLeft + index * width, 0, FirstTabLeft + (index + 1) * width, -2};
    if (index == control.Selection) {
        tab.Left -= 2;
        tab.Right += 2;
        tab.Bottom = 0;
    }
    return tab;  // Bottom relative to the control's height; see TabItemRect
}

// A negative index is refused, while one past the end is clamped and appends. The answer is the
// index actually used.
int TabInsertItem(Window* control, int index, std::u16string_view text) {
    ControlState* state = ControlOf(control, ControlKind::Tab);
    if (!state || index < 0) return -1;
    index = std::min(index, int(state->Items.size()));
    state->Items.emplace(state->Items.begin() + index, text);
    // The first tab inserted becomes the chosen one. Later, an insertion at or before the chosen
    // tab shifts the selection so that the same tab stays chosen: with tab 2 chosen, inserting at
    // 1 makes it 3. The size test keeps a selection already at 0 in place when the list was empty.
    if (state->Selection < 0) state->Selection = 0;
    else if (index <= state->Selection && state->Items.size() > 1) ++state->Selection;
    InvalidateWindow(control);
    return index;
}

bool TabSelect(Window* control, int index) {
    ControlState* state = ControlOf(control, ControlKind::Tab);
    if (!state || index < 0 || index >= int(state->Items.size())) return false;
    state->Selection = index;
    InvalidateWindow(control);
    return true;
}

int TabSelection(const Window* control) {
    const ControlState* state = ControlOf(control, ControlKind::Tab);
    return state ? state->Selection : -1;
}

// Answers 0 both for a tab control without tabs and for a window of another kind.
int TabItemCount(const Window* control) {
    const ControlState* state = ControlOf(control, ControlKind::Tab);
    return state ? int(state->Items.size()) : 0;
}

Rect TabItemRect(const Window* control, int index) {
    const ControlState* state = ControlOf(control, ControlKind::Tab);
    if (!state) return {};
    Rect tab = TabRect(*state, index);
    // Only the width is tested, through a made-up height of 1, because Bottom is still 0 or -2
    // here and a real tab would look empty. In a client area 20 high, the next step gives 18 for
    // an unchosen tab and 20 for the chosen one.
    if (RectIsEmpty({tab.Left, 0, tab.Right, 1})) return {};
    tab.Bottom += ClientRect(control).Bottom;
    return tab;
}

bool ChooseTab(Window* control, int index) {
    ControlState* state = ControlOf(control, ControlKind::Tab);
    if (!state || index < 0 || index >= int(state->Items.size())) return false;
    // Choosing the chosen tab again succeeds but sends no notice, so the dialog hears of real
    // changes only.
    if (index == state->Selection) return true;
    state->Selection = index;
    InvalidateWindow(control);
    if (Window* dialog = DialogOfControl(control)) {
        // The selection is stored before this, so a handler that asks for it gets the new tab. The
        // notice lives on the stack and is valid only during the send; a handler must copy what it
        // wants to keep.
        ControlNotice notice{control, control->Id, TabSelectionChanged};
        SendToWindow(dialog, MsgNotify, uintptr_t(control->Id), reinterpret_cast<intptr_t>(&notice));
    }
    return true;
}

intptr_t TabProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    ControlState* state = ControlOf(window, ControlKind::Tab);
    if (!state) return ControlDefault(window, message, wparam, lparam);
    switch (message) {
    case MsgLButtonDown: {
        const int x = PointX(lparam), y = PointY(lparam);
        for (int i = 0; i < int(state->Items.size()); ++i) {
            const Rect tab = TabItemRect(window, i);
            if (x >= tab.Left && x < tab.Right && y >= tab.Top && y < tab.Bottom) {
                ChooseTab(window, i);
                // The search must end here: the new selection has changed the rectangles, and the
                // dialog's handler may have changed the tabs.
                break;
            }
        }
        return 0;
    }
    case MsgKeyDown:
        if (wparam == KeyArrowLeft || wparam == KeyArrowRight) {
            ShowFocusCues(DialogOfControl(window));
            // The ends need no check here, since ChooseTab refuses an index out of range; the
            // arrows therefore stop at the first and last tab and don't wrap.
            ChooseTab(window, state->Selection + (wparam == KeyArrowLeft ? -1 : 1));
            return 0;
        }
        return ControlDefault(window, message, wparam, lparam);
    case MsgPaint:
        return PaintControl(window, [window, state](DrawContext* dc, const Rect& client) {
            FillBox(dc, client, SystemColourRole::Window);
            // The page's edge along the top, broken under the chosen tab.
            FillBox(dc, {client.Left, 0, client.Right, 1}, SystemColourRole::WindowFrame);
            Window* dialog = DialogOfControl(window);
            for (int i = 0; i < int(state->Items.size()); ++i) {
                const Rect tab = TabItemRect(window, i);
                const bool chosen = i == state->Selection;
                // An unchosen tab leaves row 0 alone to keep the page's edge visible; the chosen
                // one starts on it.
                const Rect inside{tab.Left + 1, tab.Top + (chosen ? 0 : 1), tab.Right - 1, tab.Bottom - 1};
                if ((state->Style & StyleOwnerDrawFixed) && dialog) {
                    // Set again for each tab, because the dialog may have left other colours
                    // behind after the previous one.
                    SetTextColour(dc, SystemColour(SystemColourRole::WindowText));
                    SetBackgroundColour(dc, SystemColour(SystemColourRole::Window));
                    SetBackgroundMode(dc, BackgroundMode::Transparent);
                    DrawItemRequest request{ControlKind::Tab, window->Id, window, i, dc, tab, chosen};
                    SendToWindow(dialog, MsgDrawItem, uintptr_t(window->Id), reinterpret_cast<intptr_t>(&request));
                    // The dialog may have selected its own font, which would otherwise carry over
                    // to the next tab.
                    SelectFont(dc, DialogFont());
                } else {
                    FillBox(dc, inside, chosen ? SystemColourRole::Window : SystemColourRole::ButtonFace);
                    DrawLabel(dc, state->Items[size_t(i)], {inside.Left + 4, inside.Top + 2, inside.Right, inside.Bottom},
                              ColumnAlign::Left, SystemColour(SystemColourRole::WindowText));
                }
                // Opens the page's edge again in case the owner's drawing covered it. The borders
                // come after the content so that they end up on top.
                if (chosen) FillBox(dc, {tab.Left + 1, 0, tab.Right - 1, 1}, SystemColourRole::Window);
                FillBox(dc, {tab.Left, tab.Top, tab.Left + 1, tab.Bottom}, SystemColourRole::WindowFrame);
                FillBox(dc, {tab.Right - 1, tab.Top, tab.Right, tab.Bottom}, SystemColourRole::WindowFrame);
                FillBox(dc, {tab.Left, tab.Bottom - 1, tab.Right, tab.Bottom}, SystemColourRole::WindowFrame);
                if (chosen && FocusFrameShown(window)) {
                    DrawFocusFrame(dc, {tab.Left + 2, tab.Top + 2, tab.Right - 2, tab.Bottom - 2});
                }
            }
        });
    default:
        return ControlDefault(window, message, wparam, lparam);
    }
}

int TabItemText(const Window* control, int index, char16_t* buffer, int capacity) {
    const ControlState* state = ControlOf(control, ControlKind::Tab);
    if (!state || index < 0 || index >= int(state->Items.size())) return -1;
    return CopyText(state->Items[size_t(index)], buffer, capacity);
}

}  // namespace platform
