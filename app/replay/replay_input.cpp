// Between replay steps and input events, both ways.
#include "app/replay/replay_input.h"

#include <algorithm>

#include "platform/message/message.h"
#include "platform/text/utf8.h"

using platform::InputEvent;
using platform::InputKind;

namespace {

// Translates between replay steps and input events in both directions. AppendStepInputs expands a
// step into the events that act it out, while StepOfInput reduces an event to at most one step.
// The two are not exact mirrors: a Press step expands to a down and an up, but those two events
// come back as separate Down and Lift steps. Neither keeps state between calls, so the half of a
// split character that must survive from one event to the next lives in the caller's variable.
InputEvent Stylus(InputKind kind, const ReplayStep& step) {
    InputEvent event;
    event.Kind = kind;
    event.X = step.X;
    event.Y = step.Y;
    return event;
}

InputEvent Simple(InputKind kind) {
    InputEvent event;
    event.Kind = kind;
    return event;
}

}  // namespace

// Events are added after whatever `out` already holds, so a caller that wants this step's events
// alone must clear it first.
void AppendStepInputs(const ReplayStep& step, std::vector<InputEvent>& out) {
    switch (step.Kind) {
    case ReplayStepKind::Wait:
        return;
    case ReplayStepKind::Press:
        out.push_back(Stylus(InputKind::StylusDown, step));
        out.push_back(Stylus(InputKind::StylusUp, step));
        return;
    case ReplayStepKind::Down: out.push_back(Stylus(InputKind::StylusDown, step)); return;
    case ReplayStepKind::Move: out.push_back(Stylus(InputKind::StylusMove, step)); return;
    case ReplayStepKind::Lift: out.push_back(Stylus(InputKind::StylusUp, step)); return;
    case ReplayStepKind::Key: {
        InputEvent key;
        key.Kind = InputKind::KeyDown;
        key.Key = step.Key;
        key.Shift = step.Shift;
        key.Alt = step.Alt;
        key.Ctrl = step.Ctrl;
        const uint32_t code = step.Key;
        // A key held with Alt or Ctrl is a command, never a character.
        const bool types = !step.Alt && !step.Ctrl &&
                           (code == platform::KeyBackspace || code == platform::KeyTab || code == platform::KeyEnter ||
                            code == platform::KeyEscape || code == platform::KeySpace);
        // For these five keys the key code itself serves as the character. Any other key leaves
        // Char at zero.
        key.Char = types ? static_cast<char16_t>(code) : u'\0';
        out.push_back(key);
        // The same object is reused for the release, so it keeps the key code and the held
        // modifiers. Only the character is cleared, so that it is carried once, by the press.
        key.Kind = InputKind::KeyUp;
        key.Char = 0;
        out.push_back(key);
        return;
    }
    case ReplayStepKind::Text: {
        std::u16string units;
        platform::Utf8ToUtf16(step.Text, units);
        // A character above U+FFFF becomes two events, high half first, which is the order
        // StepOfInput needs to join them again.
        for (char16_t unit : units) {
            InputEvent event = Simple(InputKind::TextChar);
            event.Char = unit;
            out.push_back(event);
        }
        return;
    }
    case ReplayStepKind::Help: out.push_back(Simple(InputKind::Help)); return;
    case ReplayStepKind::Wheel: {
        InputEvent wheel = Simple(InputKind::Wheel);
        wheel.Notches = step.Notches;
        out.push_back(wheel);
        return;
    }
    case ReplayStepKind::Activate: out.push_back(Simple(InputKind::ProgramActivate)); return;
    case ReplayStepKind::Deactivate: out.push_back(Simple(InputKind::ProgramDeactivate)); return;
    case ReplayStepKind::Quit: out.push_back(Simple(InputKind::CloseRequest)); return;
    }
}

bool StepOfInput(const InputEvent& event, char16_t& pendingHigh, ReplayStep& out) {
    // Resetting first keeps fields of an earlier step from lingering. When the result is false,
    // `out` is therefore a default Wait of 0 ms.
    out = ReplayStep{};
    switch (event.Kind) {
    case InputKind::StylusDown:
    case InputKind::StylusMove:
    case InputKind::StylusUp:
        out.Kind = event.Kind == InputKind::StylusDown ? ReplayStepKind::Down
                   : event.Kind == InputKind::StylusMove ? ReplayStepKind::Move
                                                         : ReplayStepKind::Lift;
        out.X = event.X;
        out.Y = event.Y;
        return true;
    case InputKind::KeyDown:
        out.Kind = ReplayStepKind::Key;
        out.Key = event.Key;
        out.Shift = event.Shift;
        out.Alt = event.Alt;
        out.Ctrl = event.Ctrl;
        return true;
    case InputKind::TextChar: {
        const char16_t unit = event.Char;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            pendingHigh = unit;
            return false;
        }
        char32_t code = unit;
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (pendingHigh == 0) return false;  // a lone half cannot be written as UTF-8
            // Each half carries ten bits. For D83D then DE00 this gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600.
            code = 0x10000 + ((static_cast<char32_t>(pendingHigh) - 0xD800) << 10) + (unit - 0xDC00);
        }
        // Cleared after ordinary characters too, so a high half that was not followed by its low
        // half is dropped and cannot pair with a later one.
        pendingHigh = 0;
        if (code < 0x20 || code == 0x7F) return false;  // no line can hold these
        out.Kind = ReplayStepKind::Text;
        platform::AppendUtf8(out.Text, code);
        return true;
    }
    case InputKind::Help: out.Kind = ReplayStepKind::Help; return true;
    case InputKind::Wheel:
        if (event.Notches == 0) return false;
        out.Kind = ReplayStepKind::Wheel;
        out.Notches = std::clamp(event.Notches, -1000, 1000);  // a line holds at most 1000 notches a turn
        return true;
    case InputKind::ProgramActivate: out.Kind = ReplayStepKind::Activate; return true;
    case InputKind::ProgramDeactivate: out.Kind = ReplayStepKind::Deactivate; return true;
    case InputKind::CloseRequest: out.Kind = ReplayStepKind::Quit; return true;
    default:
        return false;  // a key's release comes with its press; a resize is the window's
    }
}
