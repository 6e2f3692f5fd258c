// Message boxes: layout, painting, buttons and the nested loop.
#include "platform/dialog/dialog_message_box.h"

#include <algorithm>
#include <vector>

#include "platform/shell/shell.h"
#include "platform/shell/shell_look.h"
#include "platform/shell/shell_menu_bar.h"
#include "platform/text/text.h"
#include "platform/message/message.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"

namespace platform {

namespace {

// The class name also marks which windows carry a BoxState: StateOf compares it before casting
// UserData.
constexpr std::string_view MessageBoxClass = "ShellMessageBox";
constexpr int BoxWidth = 224;
constexpr int CaptionHeight = 22;
constexpr int Margin = 10;
constexpr int IconSize = 24;
constexpr int ButtonWidth = 60;
constexpr int ButtonHeight = 24;
constexpr int ButtonGap = 14;

struct BoxButton {
    int Answer;
    std::u16string_view Text;
    Rect Box;  // client coordinates
};

// One box's whole state. It is a local of ShowMessageBox, and the window only points to it through
// UserData, so it must outlive the window.
struct BoxState {
    std::u16string Caption;
    std::u16string Text;
    std::vector<std::u16string> Lines;
    MessageBoxIcon Icon = MessageBoxIcon::None;
    // Only the first ButtonCount entries are in use; Focused is an index into them.
    BoxButton Buttons[2]{};
    int ButtonCount = 0;
    int DefaultAnswer = AnswerOk;
    int Focused = 0;         // the button Enter and Space press: the default until keys move it
    bool ShowFocus = false;  // keys moved the focus: it shows as a dotted frame
    int Answer = AnswerNone;
    // Handed to RunModalLoop as its end condition. If the loop ends while this is still false,
    // Answer keeps AnswerNone.
    bool Done = false;
    int TextTop = 0;
    int TextLeft = 0;
    int LineHeight = 0;
};

// Boxes in the order they opened. A box opened from within another's loop goes to the back, and
// MsgDestroy takes each one out.
std::vector<Window*> open_boxes;

// The box's state, or null for a window of another class and for a box whose MsgDestroy has
// cleared UserData. Callers have to test for null.
BoxState* StateOf(const Window* box) {
    if (!IsWindow(box) || box->ClassName != MessageBoxClass) return nullptr;
    return static_cast<BoxState*>(box->UserData);
}

bool Fits(std::u16string_view text, int width) {
    return shell_look::TextWidthIn(StockFont(StockFontKind::Ui), text) <= width;
}

// Adds a word to the line being filled; a full line moves to `lines`, and a
// word wider than a whole line is cut where it must be.
void AddWord(std::vector<std::u16string>& lines, std::u16string& line, std::u16string_view word, int width) {
    // The joining blank is measured with the word, so a line counts as full when word and blank
    // together no longer fit.
    std::u16string candidate = line.empty() ? std::u16string(word) : line + u' ' + std::u16string(word);
    if (Fits(candidate, width)) {
        line = std::move(candidate);
        return;
    }
    // The test keeps an overlong first word from leaving an empty line above it.
    if (!line.empty()) lines.push_back(line);
    line = std::u16string(word);
    // A line of one code unit is accepted even if too wide. Each pass therefore removes at least
    // one unit and leaves one, and the loop ends at any width.
    while (line.size() > 1 && !Fits(line, width)) {
        // The whole line is known not to fit, so the search starts one unit shorter and shrinks to
        // the longest piece that does. What is left stays in `line`, where the next word may join
        // it.
        size_t keep = line.size() - 1;
        while (keep > 1 && !Fits(std::u16string_view(line).substr(0, keep), width)) --keep;
        lines.push_back(line.substr(0, keep));
        line.erase(0, keep);
    }
}

// Greedy wrapping at blanks; '\n' ends a line.
std::vector<std::u16string> WrapText(std::u16string_view text, int width) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(u'\n', start);
        // After a '\n' at the very end, start equals the text's size; substr allows that and gives
        // an empty paragraph.
        const std::u16string_view paragraph =
            text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
        std::u16string line;
        size_t i = 0;
        // The index ends one past the paragraph's size, because each step also skips the blank
        // after the word. Runs of blanks give empty words, which are dropped, so "a  b" comes out
        // as "a b".
        while (i <= paragraph.size()) {
            size_t wordEnd = paragraph.find(u' ', i);
            if (wordEnd == std::u16string_view::npos) wordEnd = paragraph.size();
            if (wordEnd > i) AddWord(lines, line, paragraph.substr(i, wordEnd - i), width);
            i = wordEnd + 1;
        }
        // Pushed even when empty, so blank lines keep their height: "a\n\nb" gives three lines,
        // and an empty text gives one.
        lines.push_back(line);
        if (end == std::u16string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// The default covers Information and Question; None has no icon to paint.
Colour IconColour(MessageBoxIcon icon) {
    switch (icon) {
    case MessageBoxIcon::Warning: return ColourFromHex(0xE0A000);
    case MessageBoxIcon::Error: return ColourFromHex(0xC02020);
    default: return ColourFromHex(0x2050B0);
    }
}

std::u16string_view IconMark(MessageBoxIcon icon) {
    switch (icon) {
    case MessageBoxIcon::Information: return u"i";
    case MessageBoxIcon::Question: return u"?";
    case MessageBoxIcon::Warning: return u"!";
    case MessageBoxIcon::Error: return u"x";
    default: return u"";
    }
}

// Sizes the box for its text and buttons; answers its height.
int LayOut(BoxState& state) {
    // Without an icon the text gets 224 - 20 = 204 pixels; with one, a further 24 + 10 go, leaving
    // 170. PaintBox draws each line from TextLeft to the right margin, which is the same width, so
    // both must change together.
    const int textWidth = BoxWidth - 2 * Margin - (state.Icon == MessageBoxIcon::None ? 0 : IconSize + Margin);
    state.Lines = WrapText(state.Text, textWidth);
    state.LineHeight = FontMetrics(StockFont(StockFontKind::Ui)).Height + 1;
    state.TextLeft = Margin + (state.Icon == MessageBoxIcon::None ? 0 : IconSize + Margin);
    state.TextTop = CaptionHeight + Margin;
    const int textHeight = static_cast<int>(state.Lines.size()) * state.LineHeight;
    // The body is at least as tall as the icon, so a short text does not pull the buttons up over
    // it.
    const int bodyHeight = std::max(textHeight, state.Icon == MessageBoxIcon::None ? 0 : IconSize);
    const int buttonsTop = state.TextTop + bodyHeight + Margin;
    const int rowWidth = state.ButtonCount * ButtonWidth + (state.ButtonCount - 1) * ButtonGap;
    // Centres the row: two buttons take 60 + 14 + 60 = 134 pixels and start at 45 and 119; a
    // single one starts at 82.
    int x = (BoxWidth - rowWidth) / 2;
    for (int b = 0; b < state.ButtonCount; ++b) {
        state.Buttons[b].Box = {x, buttonsTop, x + ButtonWidth, buttonsTop + ButtonHeight};
        x += ButtonWidth + ButtonGap;
    }
    // With an icon and a text no taller than it, the buttons start at 22 + 10 + 24 + 10 = 66 and
    // the height is 66 + 24 + 10 = 100.
    return buttonsTop + ButtonHeight + Margin;
}

void PaintBox(Window* box) {
    PaintSession session = BeginPaint(box);
    if (session.Context == nullptr) return;
    DrawContext* dc = session.Context;
    const Rect all = ClientRect(box);
    shell_look::Fill(dc, all, shell_look::Face);
    // Once the state is gone, only the background and the frame are drawn.
    if (const BoxState* state = StateOf(box)) {
        const Rect caption{0, 0, all.Right, CaptionHeight};
        shell_look::Fill(dc, caption, shell_look::BarFace);
        shell_look::TextLeft(dc, StockFont(StockFontKind::UiBold), state->Caption, caption, 6, shell_look::BarText);
        if (state->Icon != MessageBoxIcon::None) {
            const Rect icon{Margin, state->TextTop, Margin + IconSize, state->TextTop + IconSize};
            shell_look::Fill(dc, icon, IconColour(state->Icon));
            shell_look::TextCentred(dc, StockFont(StockFontKind::UiBold), IconMark(state->Icon), icon,
                                    shell_look::BarText);
        }
        int y = state->TextTop;
        for (const std::u16string& line : state->Lines) {
            shell_look::TextLeft(dc, StockFont(StockFontKind::Ui), line,
                                 {state->TextLeft, y, all.Right - Margin, y + state->LineHeight}, state->TextLeft,
                                 shell_look::MenuText);
            y += state->LineHeight;
        }
        for (int b = 0; b < state->ButtonCount; ++b) {
            const BoxButton& button = state->Buttons[b];
            shell_look::Button(dc, button.Box, button.Text, false, b == state->Focused,
                               state->ShowFocus && b == state->Focused);
        }
    }
    // The frame comes last because the background and caption fills reach the window's edges and
    // would cover it.
    shell_look::Outline(dc, all, shell_look::Frame);
    EndPaint(box, session);
}

// Only records the answer and asks the loop to end; ShowMessageBox destroys the window afterwards.
// A second call before that replaces the first answer.
void Answer(BoxState& state, int answer) {
    state.Answer = answer;
    state.Done = true;
}

// Enter presses the focused button (the default one until keys move the
// focus), Escape answers No (or OK in a box of one button), Tab, Shift+Tab,
// Left and Right move the focus between the buttons. A key with Alt or
// Ctrl is none of these.
void BoxKey(Window* box, BoxState& state, uintptr_t key, intptr_t lparam) {
    if ((lparam & (KeyWithAlt | KeyWithCtrl)) != 0) return;
    switch (key) {
    case KeyEnter:
        Answer(state, state.Buttons[state.Focused].Answer);
        return;
    case KeyEscape:
        Answer(state, state.ButtonCount == 2 ? AnswerNo : AnswerOk);
        return;
    case KeyTab:
    case KeyArrowLeft:
    case KeyArrowRight: {
        const bool back = key == KeyArrowLeft || (key == KeyTab && (lparam & KeyWithShift) != 0);
        // Going back adds ButtonCount - 1 instead of subtracting 1, so the value before the
        // remainder is not negative. With two buttons either direction swaps 0 and 1; with one it
        // stays at 0.
        state.Focused = (state.Focused + (back ? state.ButtonCount - 1 : 1)) % state.ButtonCount;
        state.ShowFocus = true;
        InvalidateWindow(box);
        return;
    }
    default:
        return;
    }
}

intptr_t MessageBoxProc(Window* box, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    BoxState* state = StateOf(box);
    switch (message) {
    case MsgPaint:
        PaintBox(box);
        return 0;
    case MsgLButtonDown:
        if (state != nullptr) {
            const Point p{PointX(lparam), PointY(lparam)};
            for (int b = 0; b < state->ButtonCount; ++b) {
                // The button rectangles do not overlap, so at most one matches; a tap elsewhere in
                // the box does nothing.
                if (shell_look::Contains(state->Buttons[b].Box, p)) Answer(*state, state->Buttons[b].Answer);
            }
        }
        return 0;
    case MsgKeyDown:
        if (state != nullptr) BoxKey(box, *state, wparam, lparam);
        return 0;
    // Space arrives here as a character, while BoxKey handles Enter as a key press. Both press the
    // focused button.
    case MsgChar:
        if (state != nullptr && wparam == u' ') Answer(*state, state->Buttons[state->Focused].Answer);
        return 0;
    case MsgDestroy:
        // Done here and not in ShowMessageBox, so OpenMessageBox does not return a dead box when
        // something else destroyed it.
        std::erase(open_boxes, box);
        box->UserData = nullptr;  // the state lives with ShowMessageBox
        return 0;
    default:
        return DefaultWindowProc(box, message, wparam, lparam);
    }
}

// A box is modal to the whole program, not only to its owner: every other
// window of the program (a dialog beside the owner too) is disabled while
// its loop runs, so a tap elsewhere can neither bring another window over
// the box nor take the keys its loop waits for. The shell's bars stay
// enabled; they act only for an enabled owner or the active window.
// Answers the windows it disabled, for enabling again.
std::vector<Window*> DisableOtherWindows(Window* box) {
    std::vector<Window*> others;
    for (Window* window : TopLevelWindows()) {
        // Windows that are already disabled are left out. A box opened over another box therefore
        // does not enable, on closing, what the outer box disabled.
        if (window != box && IsWindow(window) && window->Enabled && !IsShellWindow(window)) others.push_back(window);
    }
    std::vector<Window*> disabled;
    for (Window* window : others) {
        // Checked again because disabling one window may have made a later one in the list go
        // away.
        if (!IsWindow(window)) continue;
        EnableWindow(window, false);
        disabled.push_back(window);
    }
    return disabled;
}

}  // namespace

namespace shell_internal {

// Has to succeed before ShowMessageBox can create a window of this class.
bool RegisterMessageBoxClass() {
    return RegisterWindowClass({MessageBoxClass, MessageBoxProc, false, shell_look::Face});
}

}  // namespace shell_internal

int ShowMessageBox(const MessageBoxSpec& spec) {
    shell_internal::CloseMenuPopup();
    BoxState state;
    // Caption and text are copied, so the box does not depend on the caller's views while its loop
    // runs.
    state.Caption = std::u16string(spec.Caption);
    state.Text = std::u16string(spec.Text);
    state.Icon = spec.Icon;
    if (spec.Buttons == MessageBoxButtons::YesNo) {
        state.Buttons[0] = {AnswerYes, u"Yes", {}};
        state.Buttons[1] = {AnswerNo, u"No", {}};
        state.ButtonCount = 2;
        // Anything but AnswerYes becomes No, including the AnswerOk a spec holds when the caller
        // sets no default.
        state.DefaultAnswer = spec.DefaultAnswer == AnswerYes ? AnswerYes : AnswerNo;
    } else {
        state.Buttons[0] = {AnswerOk, u"OK", {}};
        state.ButtonCount = 1;
        state.DefaultAnswer = AnswerOk;
    }
    for (int b = 0; b < state.ButtonCount; ++b) {
        if (state.Buttons[b].Answer == state.DefaultAnswer) state.Focused = b;
    }
    const int height = LayOut(state);
    const Rect area = DefaultWindowRect();
    // Centred vertically in the area; a box taller than the area starts at its top edge, so the
    // caption stays in view.
    const int top = std::max(area.Top, area.Top + (area.Bottom - area.Top - height) / 2);
    const int left = (DeviceScreenWidth - BoxWidth) / 2;

    Window* owner = spec.Owner != nullptr && IsWindow(spec.Owner) ? TopLevelOf(spec.Owner) : nullptr;
    // Read before the box is created and focused, since that changes the active window.
    Window* activeBefore = ActiveWindow();

    WindowSpec window;
    window.ClassName = MessageBoxClass;
    window.Title = state.Caption;
    window.Bounds = {left, top, left + BoxWidth, top + height};
    window.Owner = owner;
    window.Visible = true;
    window.UserData = &state;
    Window* box = CreateWindow(window);
    // Nothing has been disabled or listed yet, so there is nothing to undo.
    if (box == nullptr) return AnswerNone;
    open_boxes.push_back(box);
    const std::vector<Window*> disabled = DisableOtherWindows(box);
    FocusWindow(box);
    RefreshNavigationBar();

    RunModalLoop(box, state.Done);

    // Enabling comes before the choice of window to activate, whose Enabled test would otherwise
    // reject a window disabled above. Windows destroyed during the loop are skipped.
    for (auto it = disabled.rbegin(); it != disabled.rend(); ++it) {
        if (IsWindow(*it)) EnableWindow(*it, true);
    }
    // The loop may also end because the box was destroyed. Otherwise it must go now, while `state`
    // still exists for its last messages.
    if (IsWindow(box)) DestroyWindow(box);
    // The window the box interrupted takes the front again: a dialog over
    // the owner, or the owner itself.
    Window* back = IsWindow(activeBefore) && activeBefore != box ? activeBefore : owner;
    // Activation is skipped when an outer box still keeps the window disabled, when it is hidden
    // or already active, or when the program is not the active one.
    if (back != nullptr && IsWindow(back) && back->Enabled && ProgramActive() && ActiveWindow() != back &&
        IsEffectivelyVisible(back)) {
        ActivateWindow(back);
    }
    RefreshNavigationBar();
    return state.Answer;
}

Window* OpenMessageBox() { return open_boxes.empty() ? nullptr : open_boxes.back(); }

std::u16string MessageBoxCaption(const Window* box) {
    const BoxState* state = StateOf(box);
    return state ? state->Caption : std::u16string();
}

std::u16string MessageBoxText(const Window* box) {
    const BoxState* state = StateOf(box);
    return state ? state->Text : std::u16string();
}

// Button boxes are kept in client coordinates: the top left corner is converted and the size added
// to it.
Rect MessageBoxButtonRect(const Window* box, int answer) {
    const BoxState* state = StateOf(box);
    if (state == nullptr) return {};
    for (int b = 0; b < state->ButtonCount; ++b) {
        if (state->Buttons[b].Answer != answer) continue;
        const Rect& r = state->Buttons[b].Box;
        const Point at = ClientToScreen(box, {r.Left, r.Top});
        return {at.X, at.Y, at.X + (r.Right - r.Left), at.Y + (r.Bottom - r.Top)};
    }
    return {};
}

bool PressMessageBoxButton(Window* box, int answer) {
    BoxState* state = StateOf(box);
    // Laid-out buttons are 60 by 24, so an empty rectangle means the box has no button with this
    // answer.
    if (state == nullptr || RectIsEmpty(MessageBoxButtonRect(box, answer))) return false;
    Answer(*state, answer);
    return true;
}

}  // namespace platform
