// The headless driver's script language: one command a line, parsed into a
// plain record. Pure text handling; carrying a command out is the driver's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class ScriptOp {
    Blank,         // empty line or comment
    Tap,           // tap X Y: stylus press in the main window's client area
    Press,         // press X Y: stylus press on the device screen
    Wait,          // wait MS: advance the virtual clock
    Menu,          // menu ID: a menu command
    Answer,        // answer yes|no|ok: a button of the open message box
    Done,          // done: the Done button of the top dialog
    Type,          // type TEXT: text into the focused control
    Select,        // select ID INDEX: an item of a drop-down list or tab control
    Deactivate,
    Activate,
    Size,          // size W H
    CancelMode,
    Char,          // char C: one character message to the main window
    Key,           // key CODE [shift]: a key pressed and let go (recorded sessions: backspace, enter, ...)
    Wheel,         // wheel N: the wheel turned N notches (positive away from the user: up)
    CloseHelp,     // close help: the help viewer closed as its Done button would
    Keys,          // keys TEXT: keys typed, through keyboard play (\n Enter, \b Backspace, \e Escape)
    Shot,          // shot FILE: the device screen as PNG
    Client,        // client FILE: the client area as PNG
    ExpectBox,     // expect box TEXT
    ExpectDialog,  // expect dialog ID
    ExpectNone,    // expect none
    Quit,
};

enum class AnswerButton { Yes, No, Ok };

// The modifiers a `key` line holds, as bits of its B.
constexpr int32_t KeyHeldShift = 1;
constexpr int32_t KeyHeldAlt = 2;
constexpr int32_t KeyHeldCtrl = 4;

struct ScriptCommand {
    ScriptOp Op = ScriptOp::Blank;
    int32_t A = 0;  // X, MS, ID, W, N; the button (AnswerButton) of an answer
    int32_t B = 0;  // Y, INDEX, H; a key's modifiers (KeyHeld*)
    char32_t Character = 0;  // the character of `char`
    std::string Text;        // TEXT or FILE, UTF-8; `expect box` and `keys` with their escapes undone
};

// Parses one line (without its line break; a trailing '\r' is ignored).
// On success fills `out` and answers true; otherwise answers false and puts
// the reason, one short phrase, into `error`. Never reads outside the line.
// `type`, `keys` and `expect box` take the rest of the line as it stands
// (`keys` with \n, \b, \e and \\ for Enter, Backspace, Escape and a
// backslash; `expect box` with \n and \\); on every
// other line a '#' at the start or after a blank starts a comment.
bool ParseScriptLine(std::string_view line, ScriptCommand& out, std::string& error);

// The name of an operation as written in scripts, for messages.
std::string_view ScriptOpName(ScriptOp op);
