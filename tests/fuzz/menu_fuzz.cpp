// Fuzz target: any bytes as the menu bar's resources. The whole input is
// tried as bar words and as menu text; then it is cut into a bar, a menu
// and button strings that stand in for the program's own while the bar is
// loaded from them.
//
// Input: [bar length: 1 byte][bar words][menu text] 0 [string] 0 [string]...
#include "fuzz_targets.h"

#include <span>
#include <vector>

#include "platform/system/resources.h"
#include "platform/shell/shell_menu_resource.h"

using namespace platform;

namespace {

bool Terminated(const char16_t* text, int capacity) {
    for (int i = 0; i < capacity; ++i)
        if (text[i] == 0) return true;
    return false;
}

void CheckMenu(const Menu& menu) {
    FuzzCheck(menu.PopupCount >= 0 && menu.PopupCount <= MaxMenuPopups, "pop-up count in range");
    for (int p = 0; p < menu.PopupCount; ++p) {
        const MenuPopup& popup = menu.Popups[p];
        FuzzCheck(Terminated(popup.Title, MenuTextCapacity), "pop-up title terminated");
        FuzzCheck(popup.ItemCount >= 0 && popup.ItemCount <= MaxMenuItems, "item count in range");
        for (int i = 0; i < popup.ItemCount; ++i)
            FuzzCheck(Terminated(popup.Items[i].Text, MenuTextCapacity), "item text terminated");
    }
}

void CheckBar(const MenuBarDescription& bar, bool loaded) {
    FuzzCheck(bar.ButtonCount >= 0 && bar.ButtonCount <= MaxMenuBarButtons, "button count in range");
    if (!loaded) return;
    CheckMenu(bar.PopupMenu);
    for (int b = 0; b < bar.ButtonCount; ++b) {
        FuzzCheck(bar.Buttons[b].PopupIndex < bar.PopupMenu.PopupCount, "a button's pop-up exists");
        FuzzCheck(Terminated(bar.Buttons[b].Text, MenuTextCapacity), "button text terminated");
    }
}

}  // namespace

void FuzzMenuResource(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> all(data, size);
    MenuBarDescription whole{};
    if (ParseMenuBarWords(all, whole)) CheckBar(whole, false);
    Menu menu{};
    if (ParseMenuText(all, menu)) CheckMenu(menu);
    if (size == 0) return;

    size_t barLength = data[0];
    if (barLength > size - 1) barLength = size - 1;
    const std::span<const uint8_t> barBytes = all.subspan(1, barLength);
    std::vector<std::span<const uint8_t>> texts;
    size_t start = 1 + barLength;
    for (size_t i = start; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            texts.push_back(all.subspan(start, i - start));
            start = i + 1;
        }
    }
    MenuBarDescription bar{};
    if (!ParseMenuBarWords(barBytes, bar)) return;
    CheckBar(bar, false);

    // The bar's menu is the first text; each button's string the next ones.
    std::vector<ResourceEntry> table;
    table.push_back({"RCDATA", 220, barBytes});
    if (!texts.empty()) table.push_back({"MENU", bar.MenuId, texts[0]});
    for (int b = 0; b < bar.ButtonCount; ++b) {
        const size_t t = 1 + static_cast<size_t>(b);
        if (t < texts.size()) table.push_back({"STRING", bar.Buttons[b].StringId, texts[t]});
    }
    OverrideResources(table);
    MenuBarDescription loaded{};
    const bool ok = LoadMenuBar(220, loaded);
    OverrideResources({});
    CheckBar(loaded, ok);
}
