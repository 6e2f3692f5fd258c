// Menu bars: the 26-pixel bar at the bottom of the device screen that a
// window (the main window, a dialog) owns. A bar made from a menu-bar
// resource has drop-down buttons that open their pop-ups upward; choosing an
// item posts MsgCommand with its command to the owner. Every bar may show
// the input-panel button at its right end.
#pragma once

#include "platform/backend.h"
#include "platform/shell/shell_menu_resource.h"
#include "platform/window/window.h"

namespace platform {

struct MenuBarSpec {
    Window* Owner = nullptr;  // the window the bar belongs to and commands go to
    int BarResourceId = 0;    // RCDATA of the bar description; 0 with EmptyBar
    bool EmptyBar = false;    // no buttons (dialogs)
    bool HideInputButton = false;
};

// Makes the bar, above its owner, at the bottom of the screen. Null when the
// owner is dead or the bar's resources are missing or malformed. Destroyed
// with its owner.
Window* CreateMenuBar(const MenuBarSpec& spec);
// The bar a window owns (the newest), or null.
Window* MenuBarOf(const Window* owner);
// Shows the input-panel button on the bar of `owner` again (the shell's
// full-screen service), if the window has a bar.
void ShowInputPanelButton(Window* owner);

// Buttons of a bar, in screen coordinates, for tests and the script driver.
int MenuBarButtonCount(const Window* bar);
Rect MenuBarButtonRect(const Window* bar, int index);  // empty when out of range
Rect InputPanelButtonRect(const Window* bar);          // empty when hidden

// Opens the pop-up of button `index` of the bar (what a press on the button
// does). False when there is no such button.
bool OpenMenuBarPopup(Window* bar, int index);
// The open pop-up, or null.
Window* OpenMenuPopup();
// Screen rectangle of item `index` of the open pop-up (empty when none).
Rect MenuPopupItemRect(int index);
// What choosing item `index` of the open pop-up does: closes the pop-up and
// posts its command to the bar's owner. False for a separator or no pop-up.
bool ChooseMenuPopupItem(int index);

}  // namespace platform

// The shell's own steps (StartShell, StopShell, the pop-ups).
namespace platform::shell_internal {

// Registers the bars' and the pop-ups' window classes; false when one cannot be.
bool RegisterMenuBarClasses();
// A fresh window system has no bars: frees every bar slot (StartShell).
void ForgetMenuBars();
// Closes an open menu pop-up (a press elsewhere, a dialog opening).
void CloseMenuPopup();
// The menus by keys, as desktop programs have them (the window system's
// menu key filter): F10, or Alt pressed and released alone, opens the
// active window's first menu, Alt and a title's first letter that menu;
// while a pop-up is open it takes every key: Left and Right move between
// the menus, Up and Down between the items, Enter chooses, Escape, F10 or
// Alt closes. True when it took the key.
bool MenuKey(const InputEvent& key);

}  // namespace platform::shell_internal
