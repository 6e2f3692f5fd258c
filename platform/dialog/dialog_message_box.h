// Message boxes: a caption, a text, an icon and buttons (OK, or Yes and No
// with the default the caller names), shown modal over an owner window with
// a nested message loop. The owner is disabled meanwhile and gets the
// activation back afterwards.
#pragma once

#include <string>
#include <string_view>

#include "platform/window/window.h"

namespace platform {

// The answers (the handheld's button identifiers).
constexpr int AnswerNone = 0;  // the box went away without a button (quit, owner gone)
constexpr int AnswerOk = 1;
constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;

enum class MessageBoxButtons : uint8_t { Ok, YesNo };
enum class MessageBoxIcon : uint8_t { None, Information, Question, Warning, Error };

struct MessageBoxSpec {
    Window* Owner = nullptr;  // may be null
    std::u16string_view Caption;
    std::u16string_view Text;  // '\n' breaks a line; long lines wrap at blanks
    MessageBoxButtons Buttons = MessageBoxButtons::Ok;
    MessageBoxIcon Icon = MessageBoxIcon::None;
    int DefaultAnswer = AnswerOk;  // the button Enter presses (AnswerYes or AnswerNo for YesNo)
};

// Shows the box and waits in a nested loop until a button is pressed.
// Answers the button, or AnswerNone when the loop ended without one.
int ShowMessageBox(const MessageBoxSpec& spec);

// The topmost open message box, or null.
Window* OpenMessageBox();
// Its caption and text as shown.
std::u16string MessageBoxCaption(const Window* box);
std::u16string MessageBoxText(const Window* box);
// Screen rectangle of the box's button with this answer; empty when the box
// has no such button.
Rect MessageBoxButtonRect(const Window* box, int answer);
// Presses the button with this answer, as a tap on it would. False when the
// box has no such button.
bool PressMessageBoxButton(Window* box, int answer);

}  // namespace platform

// The shell's own step (StartShell).
namespace platform::shell_internal {

// Registers the message box's window class; false when it cannot be.
bool RegisterMessageBoxClass();

}  // namespace platform::shell_internal
