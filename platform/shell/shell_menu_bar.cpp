// Menu bars and their pop-up menus.
#include "platform/shell/shell_menu_bar.h"

#include <algorithm>

#include "platform/message/message.h"
#include "platform/shell/shell.h"
#include "platform/shell/shell_input_panel.h"
#include "platform/shell/shell_look.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"

namespace platform {

namespace {

// Runs the menu bars at the bottom of the device screen and the one pop-up that can rise from
// them, turning stylus presses and keys into commands for the bar's owner. A bar window reaches
// its slot in bar_slots through UserData, and the pop-up window reaches popup_slot the same way;
// BarState and PopupOf check the window and its class before handing these out. Stylus and keys
// both open through OpenMenuBarPopup and choose through ChooseMenuPopupItem, which closes the
// pop-up and then posts the command. While open_popup is set, MenuKey keeps all keys for the menu.
constexpr std::string_view MenuBarClass = "ShellMenuBar";
constexpr std::string_view MenuPopupClass = "ShellMenuPopup";
constexpr int ButtonPadding = 8;       // each side of a button's text
constexpr int InputButtonWidth = 32;
constexpr int ItemHeight = 20;
constexpr int SeparatorHeight = 7;
constexpr int PopupMinWidth = 96;

// One bar's data. InUse is set by TakeBarSlot and cleared when the bar is destroyed, when its
// creation fails, or by ForgetMenuBars. Button b spans ButtonLeft[b] up to but not including
// ButtonLeft[b + 1], which is why the array has one entry more than there can be buttons.
struct MenuBarState {
    bool InUse = false;
    MenuBarDescription Description{};
    bool InputButtonShown = true;
    int ButtonLeft[MaxMenuBarButtons + 1] = {};  // client x of each button; last: end
};

// What the open pop-up shows and where it came from. Popup refers to a menu reached through the
// bar's Description and is no copy, so the pop-up has to close before the bar's slot is given up.
struct PopupState {
    Window* Bar = nullptr;
    const MenuPopup* Popup = nullptr;
    int ButtonIndex = 0;
    int Highlight = -1;  // the item keys have moved to; -1 when none (opened by the stylus)
};

// Bars and the one pop-up live in fixed slots: a window system torn down
// without messages (tests, a backend starting afresh) leaks nothing.
constexpr int MaxMenuBars = 8;
MenuBarState bar_slots[MaxMenuBars];
PopupState popup_slot;
// Null while no pop-up is open. CloseMenuPopup, the pop-up's own MsgDestroy and ForgetMenuBars all
// clear it.
Window* open_popup = nullptr;

MenuBarState* TakeBarSlot() {
    for (MenuBarState& slot : bar_slots) {
        if (!slot.InUse) {
            // Wipes what the slot's previous bar left behind, so a new bar starts with a blank
            // description and the input button shown.
            slot = MenuBarState{};
            slot.InUse = true;
            return &slot;
        }
    }
    // All slots are taken; CreateMenuBar then makes no bar and returns null.
    return nullptr;
}

MenuBarState* BarState(const Window* bar) {
    // The class check keeps the UserData of some other kind of window from being read as a
    // MenuBarState.
    if (!IsWindow(bar) || bar->ClassName != MenuBarClass) return nullptr;
    return static_cast<MenuBarState*>(bar->UserData);
}

PopupState* PopupOf(const Window* popup) {
    if (!IsWindow(popup) || popup->ClassName != MenuPopupClass) return nullptr;
    return static_cast<PopupState*>(popup->UserData);
}

Rect ClientInputButton(const Window* bar) {
    const Rect all = ClientRect(bar);
    return {all.Right - InputButtonWidth, all.Top, all.Right, all.Bottom};
}

Rect ClientButton(const MenuBarState& state, const Window* bar, int index) {
    const Rect all = ClientRect(bar);
    return {state.ButtonLeft[index], all.Top, state.ButtonLeft[index + 1], all.Bottom};
}

Rect ToScreen(const Window* window, const Rect& client) {
    const Point a = ClientToScreen(window, {client.Left, client.Top});
    return {a.X, a.Y, a.X + (client.Right - client.Left), a.Y + (client.Bottom - client.Top)};
}

// A small keyboard: a framed box with three rows of key dots.
void PaintInputButtonIcon(DrawContext* dc, const Rect& box, bool up) {
    const int left = box.Left + 6, top = box.Top + 7;
    const Rect keyboard{left, top, left + 20, top + 12};
    shell_look::Fill(dc, keyboard, up ? shell_look::PressedFace : shell_look::PopupFace);
    shell_look::Outline(dc, keyboard, shell_look::Frame);
    const Colour dots = up ? shell_look::PressedText : shell_look::Frame;
    // Five 2 by 2 dots in each of two rows, at left + 3, 6, 9, 12 and 15. The third row is the
    // single 10-pixel bar drawn after the loop.
    for (int row = 0; row < 2; ++row) {
        for (int x = left + 3; x < left + 17; x += 3) shell_look::Fill(dc, {x, top + 3 + 3 * row, x + 2, top + 5 + 3 * row}, dots);
    }
    shell_look::Fill(dc, {left + 5, top + 9, left + 15, top + 10}, dots);
}

void PaintMenuBar(Window* bar) {
    PaintSession session = BeginPaint(bar);
    if (session.Context == nullptr) return;
    DrawContext* dc = session.Context;
    const MenuBarState* state = BarState(bar);
    const Rect all = ClientRect(bar);
    shell_look::Fill(dc, all, shell_look::MenuFace);
    shell_look::HorizontalLine(dc, all.Left, all.Right, all.Top, shell_look::MenuLine);
    if (state != nullptr) {
        const PopupState* popup = PopupOf(open_popup);
        for (int b = 0; b < state->Description.ButtonCount; ++b) {
            Rect box = ClientButton(*state, bar, b);
            // Leaves the bar's top row out of the box, so the fill of an open button does not
            // cover the dividing line.
            box.Top += 1;
            const bool open = popup != nullptr && popup->Bar == bar && popup->ButtonIndex == b;
            if (open) shell_look::Fill(dc, box, shell_look::PressedFace);
            shell_look::TextLeft(dc, StockFont(StockFontKind::UiBold), state->Description.Buttons[b].Text, box,
                                 box.Left + ButtonPadding, open ? shell_look::PressedText : shell_look::MenuText);
        }
        if (state->InputButtonShown) PaintInputButtonIcon(dc, ClientInputButton(bar), InputPanelIsUp());
    }
    EndPaint(bar, session);
}

intptr_t MenuBarProc(Window* bar, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    switch (message) {
    case MsgPaint:
        PaintMenuBar(bar);
        return 0;
    case MsgLButtonDown: {
        MenuBarState* state = BarState(bar);
        if (state == nullptr) return 0;
        const Point p{PointX(lparam), PointY(lparam)};
        const PopupState* popup = PopupOf(open_popup);
        // Must be read before CloseMenuPopup clears open_popup; the loop below needs it to
        // recognise a press on the button that was already open.
        const int wasOpen = (popup != nullptr && popup->Bar == bar) ? popup->ButtonIndex : -1;
        shell_internal::CloseMenuPopup();
        // Tested before the owner is looked at, so the input panel can still be raised or lowered
        // while a modal box or dialog disables the owner.
        if (state->InputButtonShown && shell_look::Contains(ClientInputButton(bar), p)) {
            SetInputPanelUp(!InputPanelIsUp());
            return 0;
        }
        // While its owner waits behind a modal box or dialog, the menu is out of reach.
        if (!IsWindow(bar->Owner) || !bar->Owner->Enabled) return 0;
        for (int b = 0; b < state->Description.ButtonCount; ++b) {
            // A second press on the open button only closes its pop-up.
            if (shell_look::Contains(ClientButton(*state, bar, b), p) && b != wasOpen) OpenMenuBarPopup(bar, b);
        }
        return 0;
    }
    case MsgDestroy:
        // The pop-up goes first because its state refers to this bar. The slot is then freed while
        // UserData still leads to it, and only after that is the pointer cleared.
        if (PopupState* popup = PopupOf(open_popup); popup != nullptr && popup->Bar == bar) {
            shell_internal::CloseMenuPopup();
        }
        if (MenuBarState* state = BarState(bar)) state->InUse = false;
        bar->UserData = nullptr;
        return 0;
    default:
        return DefaultWindowProc(bar, message, wparam, lparam);
    }
}

int PopupItemTop(const MenuPopup& popup, int index) {
    // Starts at 1 to clear the frame. For item, separator, item the tops are 1, 21 and 28. An
    // index equal to ItemCount is allowed and gives the end of the last item, here 48, from which
    // OpenMenuBarPopup gets the height.
    int y = 1;
    for (int i = 0; i < index; ++i) y += popup.Items[i].Separator ? SeparatorHeight : ItemHeight;
    return y;
}

void PaintPopup(Window* window) {
    PaintSession session = BeginPaint(window);
    if (session.Context == nullptr) return;
    DrawContext* dc = session.Context;
    const Rect all = ClientRect(window);
    shell_look::Fill(dc, all, shell_look::PopupFace);
    shell_look::Outline(dc, all, shell_look::Frame);
    if (const PopupState* state = PopupOf(window)) {
        const MenuPopup& popup = *state->Popup;
        for (int i = 0; i < popup.ItemCount; ++i) {
            const int top = PopupItemTop(popup, i);
            if (popup.Items[i].Separator) {
                shell_look::HorizontalLine(dc, 4, all.Right - 4, top + SeparatorHeight / 2, shell_look::MenuLine);
                continue;
            }
            const Rect item{1, top, all.Right - 1, top + ItemHeight};
            const bool lit = i == state->Highlight;
            if (lit) shell_look::Fill(dc, item, shell_look::PressedFace);
            shell_look::TextLeft(dc, StockFont(StockFontKind::Ui), popup.Items[i].Text, item, 10,
                                 lit ? shell_look::PressedText : shell_look::MenuText);
        }
    }
    EndPaint(window, session);
}

intptr_t MenuPopupProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    switch (message) {
    case MsgPaint:
        PaintPopup(window);
        return 0;
    case MsgLButtonDown: {
        const PopupState* state = PopupOf(window);
        if (state == nullptr) return 0;
        const Point p{PointX(lparam), PointY(lparam)};
        // The pop-up holds the stylus capture, so presses outside it arrive here too, with
        // coordinates beyond its client area.
        if (!shell_look::Contains(ClientRect(window), p)) {
            shell_internal::CloseMenuPopup();  // a press elsewhere only closes the pop-up
            return 0;
        }
        for (int i = 0; i < state->Popup->ItemCount; ++i) {
            const int top = PopupItemTop(*state->Popup, i);
            const int bottom = top + (state->Popup->Items[i].Separator ? SeparatorHeight : ItemHeight);
            // Only the height matters, since the point is already known to be inside the window. A
            // separator is matched as well, but ChooseMenuPopupItem refuses it and the pop-up
            // stays open.
            if (p.Y >= top && p.Y < bottom) {
                ChooseMenuPopupItem(i);
                return 0;
            }
        }
        return 0;
    }
    case MsgDestroy:
        // CloseMenuPopup has already cleared open_popup when it destroys the window; the test
        // covers a pop-up destroyed in another way. The capture is released in either case, so
        // that presses stop being directed to a window that is going.
        if (open_popup == window) open_popup = nullptr;
        if (StylusCapture() == window) ReleaseStylus();
        window->UserData = nullptr;
        return 0;
    default:
        return DefaultWindowProc(window, message, wparam, lparam);
    }
}

// The bar the keys work: the active window's, with buttons, while its owner
// is enabled (no dialog or box over it).
Window* KeyMenuBar() {
    Window* active = ActiveWindow();
    if (!IsWindow(active) || !active->Enabled) return nullptr;
    Window* bar = MenuBarOf(active);
    return MenuBarButtonCount(bar) > 0 ? bar : nullptr;
}

// The button whose title begins with the letter of key code `key` (Alt+O
// Options, Alt+I Info), or -1.
int MnemonicButton(const Window* bar, uintptr_t key) {
    const MenuBarState* state = BarState(bar);
    if (state == nullptr || key < 'A' || key > 'Z') return -1;
    for (int b = 0; b < state->Description.ButtonCount; ++b) {
        const std::u16string_view title = state->Description.Buttons[b].Text;
        // The key code is a capital letter, so both cases of the title's first letter are
        // compared. If two buttons begin with the same letter, the one further left is found.
        if (!title.empty() && (title[0] == char16_t(key) || title[0] == char16_t(key - 'A' + 'a'))) return b;
    }
    return -1;
}

// The next item from `from` in direction `step` that is not a separator,
// going round; -1 when every item is one.
int NextItem(const MenuPopup& popup, int from, int step) {
    const int count = popup.ItemCount;
    if (count <= 0) return -1;
    // With nothing lit, the start lies just outside the list, so that one step lands on item 0
    // going down or on the last item going up.
    int at = from < 0 ? (step > 0 ? -1 : count) : from;
    for (int tried = 0; tried < count; ++tried) {
        // The added count keeps the result from going negative: from item 0 of 4 with step -1, -1
        // becomes 3. After count steps each item has been tried once, the starting one last, so a
        // lone selectable item finds itself.
        at = ((at + step) % count + count) % count;
        if (!popup.Items[at].Separator) return at;
    }
    return -1;
}

// Opens the pop-up of button `index` as keys do: its first item lit.
bool OpenByKeys(Window* bar, int index) {
    if (!OpenMenuBarPopup(bar, index)) return false;
    // OpenMenuBarPopup has just refilled popup_slot with no item lit, so the highlight can only be
    // set after it returns.
    popup_slot.Highlight = NextItem(*popup_slot.Popup, -1, 1);
    InvalidateWindow(open_popup);
    return true;
}

// A key while a pop-up is open: the menu has the keyboard, so nothing
// reaches the window behind it.
void PopupKey(const InputEvent& key) {
    PopupState* state = PopupOf(open_popup);
    if (state == nullptr || key.Kind != InputKind::KeyDown) return;
    Window* bar = state->Bar;
    const int buttons = MenuBarButtonCount(bar);
    switch (key.Key) {
    case KeyEscape:
    case KeyF10:
    case KeyAlt:
        shell_internal::CloseMenuPopup();
        return;
    case KeyArrowLeft:
    case KeyArrowRight:
        if (buttons > 0 && !key.Ctrl) {
            // Going left is done as a step of buttons - 1 to the right, so the remainder is never
            // negative: with 3 buttons, left from button 0 gives (0 + 2) % 3 = 2.
            const int step = key.Key == KeyArrowLeft ? buttons - 1 : 1;
            OpenByKeys(bar, (state->ButtonIndex + step) % buttons);
        }
        return;
    case KeyArrowUp:
    case KeyArrowDown:
        state->Highlight = NextItem(*state->Popup, state->Highlight, key.Key == KeyArrowUp ? -1 : 1);
        InvalidateWindow(open_popup);
        return;
    case KeyEnter:
        // After opening by stylus nothing is lit, so Enter does nothing until an arrow key has
        // moved to an item.
        if (state->Highlight >= 0 && !key.Alt && !key.Ctrl) ChooseMenuPopupItem(state->Highlight);
        return;
    default:
        if (key.Alt && !key.Ctrl) {
            const int index = MnemonicButton(bar, key.Key);
            // A letter that names the button already open is ignored, which keeps the highlight
            // where it is.
            if (index >= 0 && index != state->ButtonIndex) OpenByKeys(bar, index);
        }
        return;
    }
}

}  // namespace

namespace shell_internal {

bool MenuKey(const InputEvent& key) {
    if (open_popup != nullptr) {
        PopupKey(key);
        return true;
    }
    // With no pop-up open, only key presses without Ctrl can open one; returning false leaves the
    // key to the program.
    if (key.Kind != InputKind::KeyDown || key.Ctrl) return false;
    Window* bar = KeyMenuBar();
    if (bar == nullptr) return false;
    int index = -1;
    // Alt opens the first button's pop-up as soon as it goes down. A letter pressed while Alt is
    // still held then goes to PopupKey, which switches to the button it names.
    if (key.Key == KeyAlt || (key.Key == KeyF10 && !key.Alt)) {
        index = 0;
    } else if (key.Alt) {
        index = MnemonicButton(bar, key.Key);
    }
    return index >= 0 && OpenByKeys(bar, index);
}

bool RegisterMenuBarClasses() {
    return RegisterWindowClass({MenuBarClass, MenuBarProc, false, shell_look::MenuFace}) &&
           RegisterWindowClass({MenuPopupClass, MenuPopupProc, false, shell_look::PopupFace});
}

void ForgetMenuBars() {
    // Only forgets: no window is destroyed here, because the old handles may belong to a window
    // system that no longer exists.
    for (MenuBarState& slot : bar_slots) slot.InUse = false;
    open_popup = nullptr;
}

void CloseMenuPopup() {
    if (open_popup == nullptr) return;
    Window* popup = open_popup;
    // The bar is looked up before DestroyWindow, since the pop-up's MsgDestroy clears the UserData
    // that leads to it.
    Window* bar = PopupOf(popup) ? PopupOf(popup)->Bar : nullptr;
    // Cleared before the window is destroyed, so a call that comes back here during destruction
    // finds nothing open and returns.
    open_popup = nullptr;
    DestroyWindow(popup);
    // Repaints the bar so that the button of the closed pop-up loses its pressed look.
    if (IsWindow(bar)) InvalidateWindow(bar, false);
}

}  // namespace shell_internal

Window* CreateMenuBar(const MenuBarSpec& spec) {
    if (!IsWindow(spec.Owner)) return nullptr;
    MenuBarState* state = TakeBarSlot();
    if (state == nullptr) return nullptr;
    state->InputButtonShown = !spec.HideInputButton;
    if (!spec.EmptyBar && !LoadMenuBar(spec.BarResourceId, state->Description)) {
        state->InUse = false;
        return nullptr;
    }
    // Lays the buttons out from the left, each as wide as its text plus 8 pixels on both sides.
    // Texts of 40 and 30 pixels give left edges 0 and 56, and the end at 102.
    int x = 0;
    for (int b = 0; b < state->Description.ButtonCount; ++b) {
        state->ButtonLeft[b] = x;
        x += shell_look::TextWidthIn(StockFont(StockFontKind::UiBold), state->Description.Buttons[b].Text) +
             2 * ButtonPadding;
    }
    state->ButtonLeft[state->Description.ButtonCount] = x;

    WindowSpec window;
    window.ClassName = MenuBarClass;
    window.Bounds = {0, DeviceScreenHeight - MenuBarHeight, DeviceScreenWidth, DeviceScreenHeight};
    // The owner is stored as the top-level window even if a child was passed, so MenuBarOf finds
    // the bar only when asked with that top-level window.
    window.Owner = TopLevelOf(spec.Owner);
    window.Visible = true;
    window.NoActivate = true;
    window.NeverActive = true;
    window.Style = shell_internal::ShellWindowStyle;
    window.UserData = state;
    Window* bar = CreateWindow(window);
    // Without a window there will be no MsgDestroy to free the slot, so it is given back here.
    if (bar == nullptr) state->InUse = false;
    return bar;
}

Window* MenuBarOf(const Window* owner) {
    const std::vector<Window*>& windows = TopLevelWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        // Compares the owner exactly. If a window has several bars, the one nearest the end of the
        // top-level list is returned.
        if (BarState(*it) != nullptr && (*it)->Owner == owner) return *it;
    }
    return nullptr;
}

void ShowInputPanelButton(Window* owner) {
    Window* bar = MenuBarOf(owner);
    if (MenuBarState* state = BarState(bar); state != nullptr && !state->InputButtonShown) {
        state->InputButtonShown = true;
        InvalidateWindow(bar, false);
    }
}

int MenuBarButtonCount(const Window* bar) {
    const MenuBarState* state = BarState(bar);
    return state ? state->Description.ButtonCount : 0;
}

Rect MenuBarButtonRect(const Window* bar, int index) {
    const MenuBarState* state = BarState(bar);
    if (state == nullptr || index < 0 || index >= state->Description.ButtonCount) return {};
    return ToScreen(bar, ClientButton(*state, bar, index));
}

Rect InputPanelButtonRect(const Window* bar) {
    const MenuBarState* state = BarState(bar);
    if (state == nullptr || !state->InputButtonShown) return {};
    return ToScreen(bar, ClientInputButton(bar));
}

bool OpenMenuBarPopup(Window* bar, int index) {
    MenuBarState* state = BarState(bar);
    if (state == nullptr || index < 0 || index >= state->Description.ButtonCount) return false;
    // There is only one popup_slot, so the earlier pop-up must be gone before the slot is filled
    // for the next.
    shell_internal::CloseMenuPopup();
    const MenuPopup& popup = state->Description.PopupMenu.Popups[state->Description.Buttons[index].PopupIndex];
    int width = PopupMinWidth;
    for (int i = 0; i < popup.ItemCount; ++i) {
        // Item text is drawn 10 pixels in, so the extra 24 leaves 14 to its right. A widest text
        // of 60 pixels gives 84, which the 96-pixel minimum raises; one of 90 gives 114.
        width = std::max(width, shell_look::TextWidthIn(StockFont(StockFontKind::Ui), popup.Items[i].Text) + 24);
    }
    const int height = PopupItemTop(popup, popup.ItemCount) + 1;
    const Rect button = MenuBarButtonRect(bar, index);
    // Shifts the pop-up left if it would pass the right edge: on a 240-pixel screen, a button at
    // 150 and a width of 120 give left 120. The inner max keeps the upper limit from falling below
    // 0, as std::clamp requires.
    const int left = std::clamp(button.Left, 0, std::max(0, DeviceScreenWidth - width));
    const int bottom = WindowScreenRect(bar).Top;

    WindowSpec window;
    window.ClassName = MenuPopupClass;
    // The pop-up stands on the bar's top edge and grows upwards; one taller than the space above
    // is cut to begin at row 0.
    window.Bounds = {left, std::max(0, bottom - height), left + width, bottom};
    window.Owner = bar;
    window.Visible = true;
    window.NoActivate = true;
    window.NeverActive = true;
    window.Style = shell_internal::ShellWindowStyle;
    // Filled before CreateWindow, so the state is complete by the time the window's procedure can
    // reach it through UserData.
    popup_slot = PopupState{bar, &popup, index};
    window.UserData = &popup_slot;
    open_popup = CreateWindow(window);
    if (open_popup == nullptr) return false;
    // Presses anywhere come to the pop-up, so one outside only closes it.
    CaptureStylus(open_popup);
    InvalidateWindow(bar, false);
    return true;
}

Window* OpenMenuPopup() { return open_popup; }

Rect MenuPopupItemRect(int index) {
    const PopupState* state = PopupOf(open_popup);
    if (state == nullptr || index < 0 || index >= state->Popup->ItemCount) return {};
    // The same tops and heights that PaintPopup and the press handler use, moved to screen
    // coordinates, so the three agree on where an item is.
    const int top = PopupItemTop(*state->Popup, index);
    const int height = state->Popup->Items[index].Separator ? SeparatorHeight : ItemHeight;
    return ToScreen(open_popup, {1, top, ClientRect(open_popup).Right - 1, top + height});
}

bool ChooseMenuPopupItem(int index) {
    const PopupState* state = PopupOf(open_popup);
    if (state == nullptr || index < 0 || index >= state->Popup->ItemCount) return false;
    const MenuItemRecord& item = state->Popup->Items[index];
    if (item.Separator) return false;
    // The owner and the command are copied out while the pop-up is open; after CloseMenuPopup its
    // state is not read again. Closing first also means no menu is left open when the command is
    // posted.
    Window* owner = state->Bar->Owner;
    const uint16_t command = item.Command;
    shell_internal::CloseMenuPopup();
    return PostToWindow(owner, MsgCommand, command, 0);
}

}  // namespace platform
