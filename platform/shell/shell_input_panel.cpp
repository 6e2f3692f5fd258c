// The on-screen keyboard window of the input panel.
#include "platform/shell/shell_input_panel.h"

#include <string_view>

#include "platform/message/message.h"
#include "platform/shell/shell.h"
#include "platform/shell/shell_look.h"
#include "platform/shell/shell_menu_bar.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"

namespace platform {

namespace {

// Lays the keys out as a grid of equal places over the Rows table, so drawing, presses and the two
// lookup functions share KeyIndexAt and KeyBox. A press on the window becomes a character posted
// to the focused window, while a press on shift only flips shifted, which the next typed key uses
// up. panel, panel_up and shifted are the whole state: CreateInputPanel resets them and
// SetInputPanelUp changes the raised state, then has the menu bars redraw their keyboard buttons.
constexpr std::string_view InputPanelClass = "ShellInputPanel";
constexpr int KeyWidth = 24;
constexpr int KeyHeight = InputPanelHeight / 4;
// Shift and Backspace are the values that stand in Rows as \x01 and \b. Shift never leaves the
// panel as a character; Backspace is typed as character 8.
constexpr char16_t Shift = 1;
constexpr char16_t Backspace = 8;

// Four rows of ten key places; the space bar takes the last two of row 3.
constexpr std::u16string_view Rows[4] = {
    u"1234567890",
    u"qwertyuiop",
    u"asdfghjkl\b",
    u"\x01zxcvbnm  ",
};

Window* panel = nullptr;
bool panel_up = false;
bool shifted = false;

// Changes a to z only; digits, space and the two control values pass through unchanged.
char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c; }

// Key at a client point: its row and column, false outside the keys.
bool KeyIndexAt(Point p, int& row, int& column) {
    // Negative points must be refused before the division, which rounds toward zero and would put
    // x = -5 in column 0. Inside the grid, point (50, 45) gives row 2, column 2, the d key.
    if (p.X < 0 || p.Y < 0 || p.X >= 10 * KeyWidth || p.Y >= 4 * KeyHeight) return false;
    row = p.Y / KeyHeight;
    column = p.X / KeyWidth;
    return true;
}

Rect KeyBox(int row, int column) {
    // Both places of the space bar give the same double-width box, so a press on either half and a
    // lookup of the key agree.
    if (row == 3 && column >= 8) return {8 * KeyWidth, 3 * KeyHeight, 10 * KeyWidth, 4 * KeyHeight};
    return {column * KeyWidth, row * KeyHeight, (column + 1) * KeyWidth, (row + 1) * KeyHeight};
}

// For an ordinary key the returned view points into scratch, so the caller's variable must live
// until the label is drawn.
std::u16string_view KeyLabel(char16_t key, char16_t& scratch) {
    switch (key) {
    case Shift: return u"^";
    case Backspace: return u"<-";
    case u' ': return u"space";
    default:
        scratch = shifted ? Upper(key) : key;
        return {&scratch, 1};
    }
}

void PaintPanel(Window* window) {
    PaintSession session = BeginPaint(window);
    if (session.Context == nullptr) return;
    DrawContext* dc = session.Context;
    shell_look::Fill(dc, ClientRect(window), shell_look::MenuFace);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 10; ++column) {
            if (row == 3 && column == 9) continue;  // the space bar's second half
            const char16_t key = Rows[row][column];
            const Rect box = KeyBox(row, column);
            // One pixel is left free on each side, which makes a gap of two between neighbouring
            // keys.
            const Rect face{box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1};
            const bool lit = key == Shift && shifted;
            shell_look::Fill(dc, face, lit ? shell_look::PressedFace : shell_look::PopupFace);
            shell_look::Outline(dc, face, shell_look::MenuLine);
            char16_t scratch = 0;
            shell_look::TextCentred(dc, StockFont(StockFontKind::Ui), KeyLabel(key, scratch), face,
                                    lit ? shell_look::PressedText : shell_look::MenuText);
        }
    }
    EndPaint(window, session);
}

intptr_t InputPanelProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    switch (message) {
    case MsgPaint:
        PaintPanel(window);
        return 0;
    case MsgLButtonDown: {
        int row, column;
        if (!KeyIndexAt({PointX(lparam), PointY(lparam)}, row, column)) return 0;
        const char16_t key = Rows[row][column];
        if (key == Shift) {
            shifted = !shifted;
            InvalidateWindow(window, false);
            return 0;
        }
        // The character is settled before shift is cleared, since shift lasts for one key. A digit
        // uses it up too, although it types the same either way.
        const char16_t typed = shifted ? Upper(key) : key;
        if (shifted) {
            shifted = false;
            InvalidateWindow(window, false);
        }
        // With no focused window the character is dropped, but shift has been used up all the
        // same.
        if (Window* focus = FocusedWindow()) PostToWindow(focus, MsgChar, typed, 0);
        return 0;
    }
    case MsgDestroy:
        if (panel == window) panel = nullptr;
        return 0;
    default:
        return DefaultWindowProc(window, message, wparam, lparam);
    }
}

void RefreshInputButtons() {
    for (Window* window : TopLevelWindows()) {
        // InputPanelButtonRect is empty for windows that are not menu bars and for bars without
        // the button, so only bars showing the button are redrawn.
        if (!RectIsEmpty(InputPanelButtonRect(window))) InvalidateWindow(window, false);
    }
}

}  // namespace

namespace shell_internal {

bool RegisterInputPanelClass() {
    return RegisterWindowClass({InputPanelClass, InputPanelProc, false, shell_look::MenuFace});
}

bool CreateInputPanel() {
    WindowSpec spec;
    spec.ClassName = InputPanelClass;
    spec.Bounds = InputPanelRect();
    spec.Visible = false;
    spec.NoActivate = true;
    spec.NeverActive = true;
    spec.Style = ShellWindowStyle;
    panel = CreateWindow(spec);
    panel_up = false;
    shifted = false;
    return panel != nullptr;
}

void DestroyInputPanel() {
    if (panel != nullptr) DestroyWindow(panel);
    panel = nullptr;
    panel_up = false;
}

}  // namespace shell_internal

Rect InputPanelRect() {
    const int bottom = DeviceScreenHeight - MenuBarHeight;
    return {0, bottom - InputPanelHeight, DeviceScreenWidth, bottom};
}

void SetInputPanelUp(bool up) {
    // Without a live panel the state is recorded as down, so InputPanelIsUp cannot report a
    // keyboard that is not there.
    if (panel == nullptr || !IsWindow(panel)) {
        panel_up = false;
        return;
    }
    panel_up = up;
    ShowWindow(panel, up, false);
    if (up) RaiseWindow(panel);
    RefreshInputButtons();
}

bool InputPanelIsUp() { return panel_up; }

// Answers what a press would type without making it: shifted is read but not used up.
char16_t InputPanelKeyAt(Point p) {
    if (!panel_up) return 0;
    const Rect place = InputPanelRect();
    int row, column;
    if (!KeyIndexAt({p.X - place.Left, p.Y - place.Top}, row, column)) return 0;
    const char16_t key = Rows[row][column];
    if (key == Shift) return 0;
    return shifted ? Upper(key) : key;
}

Rect InputPanelKeyRect(char16_t c) {
    const Rect place = InputPanelRect();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 10; ++column) {
            const char16_t key = Rows[row][column];
            // Matches a letter in either case, so q and Q both find the same key. For a space the
            // first match is column 8, whose box already covers the whole bar.
            if (key == Shift || (key != c && Upper(key) != c)) continue;
            const Rect box = KeyBox(row, column);
            return {box.Left + place.Left, box.Top + place.Top, box.Right + place.Left, box.Bottom + place.Top};
        }
    }
    return {};
}

}  // namespace platform
