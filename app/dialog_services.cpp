// The dialogs' shell services.
#include "app/dialog_services.h"

#include <algorithm>

#include "platform/dialog/dialog_template_window.h"
#include "platform/shell/shell_input_panel.h"
#include "platform/shell/shell_menu_bar.h"

// Fits a dialog over the input panel, gives it an empty menu bar and ends it. With the panel's top
// at 240, a height of 200 gives 40 to 240; a height of 300 would start at -60, so it starts at 0
// and reaches below the panel's top.
void PlaceAboveInputPanel(platform::Window* dialog) {
    const int screenWidth = platform::ScreenSize().Width;
    const platform::Rect panel = platform::InputPanelRect();
    const platform::Rect box = platform::WindowScreenRect(dialog);
    const int height = box.Bottom - box.Top;
    const int top = std::max(0, panel.Top - height);
    platform::MoveWindow(dialog, {0, top, screenWidth, top + height});
}

platform::Window* CreateEmptyMenuBar(platform::Window* dialog, bool hideInputButton) {
    platform::MenuBarSpec spec;
    spec.Owner = dialog;
    spec.EmptyBar = true;
    spec.HideInputButton = hideInputButton;
    return platform::CreateMenuBar(spec);
}

void CloseDialog(platform::Window* dialog, intptr_t result) {
    // The bar may have been made with the button hidden, so it is shown before the dialog ends.
    platform::ShowInputPanelButton(dialog);
    platform::EndDialog(dialog, result);
}
