// Reading the menu bar's resources into fixed records, with every length
// checked against the bytes at hand.
#include "platform/shell/shell_menu_resource.h"

#include <charconv>
#include <string_view>

#include "platform/system/resources.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

// Turns a bar's raw resource bytes into one fixed-size record. LoadMenuBar drives the work: the
// word table is parsed first and names the menu, the menu text is then read line by line into
// pop-ups and items, and last each button's pop-up index is checked and its text loaded. The
// parsers clear their output before filling it, and the first failure ends the load with false.
uint16_t WordAt(std::span<const uint8_t> bytes, size_t index) {
    return static_cast<uint16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
}

std::string_view AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Line ends are stripped only at the back, which lets lines ending in "\r\n" parse like plain
// ones.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

// Works on the pop-up opened last, so an item belongs to the nearest "popup" line above it. Blank
// lines and comments succeed without changing `out`.
bool ParseMenuLine(std::string_view line, Menu& out) {
    line = Trim(line);
    if (line.empty() || line.front() == '#') return true;
    if (line.starts_with("popup ")) {
        if (out.PopupCount == MaxMenuPopups) return false;
        MenuPopup& popup = out.Popups[out.PopupCount++];
        popup = MenuPopup{};
        return Utf8ToUtf16(Trim(line.substr(6)), popup.Title, MenuTextCapacity);
    }
    if (out.PopupCount == 0) return false;
    MenuPopup& popup = out.Popups[out.PopupCount - 1];
    if (popup.ItemCount == MaxMenuItems) return false;
    MenuItemRecord& item = popup.Items[popup.ItemCount];
    item = MenuItemRecord{};
    if (line == "separator") {
        item.Separator = true;
        ++popup.ItemCount;
        return true;
    }
    unsigned command = 0;
    // For "100 Open" this yields 100 and leaves `end` at the space, so the text becomes "Open";
    // "100Open" is refused because no blank follows the number. A sign or an overflowing number
    // fails too.
    auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), command);
    if (ec != std::errc() || command == 0 || command > 0xFFFF) return false;
    std::string_view text = line.substr(static_cast<size_t>(end - line.data()));
    if (text.empty() || (text.front() != ' ' && text.front() != '\t')) return false;
    text = Trim(text);
    if (text.empty()) return false;
    item.Command = static_cast<uint16_t>(command);
    if (!Utf8ToUtf16(text, item.Text, MenuTextCapacity)) return false;
    // Counted only now, so a refused line adds no half-filled item.
    ++popup.ItemCount;
    return true;
}

}  // namespace

bool ParseMenuBarWords(std::span<const uint8_t> bytes, MenuBarDescription& out) {
    out = MenuBarDescription{};
    const size_t words = bytes.size() / 2;
    if (words < 2) return false;
    const uint16_t count = WordAt(bytes, 1);
    // Two buttons need 2 + 7 * 2 = 16 words, or 32 bytes. This check keeps every WordAt below in
    // bounds.
    if (count > MaxMenuBarButtons || words < 2 + 7 * static_cast<size_t>(count)) return false;
    out.MenuId = WordAt(bytes, 0);
    out.ButtonCount = count;
    for (int b = 0; b < count; ++b) {
        const size_t at = 2 + 7 * static_cast<size_t>(b);
        MenuBarButton& button = out.Buttons[b];
        button.Image = static_cast<int16_t>(WordAt(bytes, at));
        button.Command = WordAt(bytes, at + 1);
        button.State = WordAt(bytes, at + 2);
        button.Style = WordAt(bytes, at + 3);
        button.StringId = WordAt(bytes, at + 4);
        // Word at + 5 of each button is skipped.
        button.PopupIndex = WordAt(bytes, at + 6);
    }
    return true;
}

bool ParseMenuText(std::span<const uint8_t> bytes, Menu& out) {
    out = Menu{};
    std::string_view text = AsText(bytes);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (!ParseMenuLine(line, out)) {
            out = Menu{};
            return false;
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return true;
}

bool LoadResourceString(int id, char16_t* out, int capacity) {
    if (capacity <= 0) return false;
    // Set before the lookup, so a missing resource leaves an empty text.
    out[0] = 0;
    const std::span<const uint8_t> bytes = FindResource("STRING", id);
    if (bytes.empty()) return false;
    return Utf8ToUtf16(Trim(AsText(bytes)), out, static_cast<size_t>(capacity));
}

bool LoadMenuBar(int barId, MenuBarDescription& out) {
    if (!ParseMenuBarWords(FindResource("RCDATA", barId), out)) return false;
    const std::span<const uint8_t> menu = FindResource("MENU", out.MenuId);
    // Empty bytes would parse as a menu with no pop-ups, hence the separate test.
    if (menu.empty() || !ParseMenuText(menu, out.PopupMenu)) return false;
    for (int b = 0; b < out.ButtonCount; ++b) {
        MenuBarButton& button = out.Buttons[b];
        if (button.PopupIndex >= out.PopupMenu.PopupCount) return false;
        if (!LoadResourceString(button.StringId, button.Text, MenuTextCapacity)) return false;
    }
    return true;
}

}  // namespace platform
