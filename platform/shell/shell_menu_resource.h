// The menu bar's description, read from the program's resources: the bar
// resource (RCDATA, sixteen-word shell format), the menu (MENU, our text
// format) and the button texts (STRING). Parsed into fixed-size records;
// bad or truncated resources are refused, never read past.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

constexpr int MenuTextCapacity = 32;  // code units, terminator included
constexpr int MaxMenuItems = 12;
constexpr int MaxMenuPopups = 4;
constexpr int MaxMenuBarButtons = 4;

struct MenuItemRecord {
    uint16_t Command;  // 0 for a separator
    bool Separator;
    char16_t Text[MenuTextCapacity];
};

struct MenuPopup {
    char16_t Title[MenuTextCapacity];
    MenuItemRecord Items[MaxMenuItems];
    int ItemCount;
};

struct Menu {
    MenuPopup Popups[MaxMenuPopups];
    int PopupCount;
};

struct MenuBarButton {
    int16_t Image;    // -2: none
    uint16_t Command;
    uint16_t State;   // 4: enabled
    uint16_t Style;   // 0x18: drop-down, sized to its text
    uint16_t StringId;
    uint16_t PopupIndex;
    char16_t Text[MenuTextCapacity];
};

struct MenuBarDescription {
    uint16_t MenuId;
    MenuBarButton Buttons[MaxMenuBarButtons];
    int ButtonCount;
    Menu PopupMenu;
};

// The bar resource's words: menu id, button count, seven words a button.
// False when the bytes are too short for the count or the count is too big.
bool ParseMenuBarWords(std::span<const uint8_t> bytes, MenuBarDescription& out);

// The text menu format: "popup TITLE", "COMMAND TEXT", "separator", '#'
// comments. False on a malformed line, too many entries or an item before
// the first pop-up. Texts are UTF-8 and are cut to fit their records.
bool ParseMenuText(std::span<const uint8_t> bytes, Menu& out);

// The whole bar from the resources: RCDATA `barId`, the MENU it names and
// the STRING of each button. False when any part is missing or malformed,
// or a button names a pop-up the menu lacks.
bool LoadMenuBar(int barId, MenuBarDescription& out);

// A STRING resource as UTF-16 into `out` (cut to `capacity` with the
// terminator); false when it is missing.
bool LoadResourceString(int id, char16_t* out, int capacity);

}  // namespace platform
