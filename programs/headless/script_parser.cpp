// Parsing the headless driver's script lines through a table of commands.
#include "programs/headless/script_parser.h"

#include <charconv>
#include <limits>

#include "platform/text/utf8.h"

namespace {

// What follows a command's name.
enum class Shape {
    Nothing,     // no arguments
    Point,       // two signed 16-bit numbers
    Extent,      // two numbers 0..65535
    Duration,    // one number 0..2^31-1
    Identifier,  // one number 0..65535
    Notches,     // one number -1000..1000
    IdIndex,     // an identifier and an index 0..2^31-1
    KeyCode,     // an identifier, then any of "shift", "alt", "ctrl"
    Button,      // yes, no or ok
    OneChar,     // exactly one character
    Rest,        // the rest of the line, not empty
    EscapedRest, // the rest of the line, with \n and \\ unescaped
    KeysRest,    // the rest of the line as it stands, with \n, \b, \e and \\ unescaped
};

// One row of the command table. Args selects how ParseArguments reads the rest of the line, and so
// which fields of the ScriptCommand get filled.
struct CommandSpec {
    std::string_view Name;  // one word, or "expect WORD", "close WORD"
    ScriptOp Op;
    Shape Args;
};

// Serves both directions: ParseScriptLine looks rows up by Name, ScriptOpName by Op. Two-word
// names hold exactly one space, because the parser joins the words that way before comparing.
constexpr CommandSpec Commands[] = {
    {"tap", ScriptOp::Tap, Shape::Point},
    {"press", ScriptOp::Press, Shape::Point},
    {"wait", ScriptOp::Wait, Shape::Duration},
    {"menu", ScriptOp::Menu, Shape::Identifier},
    {"answer", ScriptOp::Answer, Shape::Button},
    {"done", ScriptOp::Done, Shape::Nothing},
    {"type", ScriptOp::Type, Shape::Rest},
    {"select", ScriptOp::Select, Shape::IdIndex},
    {"deactivate", ScriptOp::Deactivate, Shape::Nothing},
    {"activate", ScriptOp::Activate, Shape::Nothing},
    {"size", ScriptOp::Size, Shape::Extent},
    {"cancelmode", ScriptOp::CancelMode, Shape::Nothing},
    {"char", ScriptOp::Char, Shape::OneChar},
    {"key", ScriptOp::Key, Shape::KeyCode},
    {"keys", ScriptOp::Keys, Shape::KeysRest},
    {"wheel", ScriptOp::Wheel, Shape::Notches},
    {"close help", ScriptOp::CloseHelp, Shape::Nothing},
    {"shot", ScriptOp::Shot, Shape::Rest},
    {"client", ScriptOp::Client, Shape::Rest},
    {"expect box", ScriptOp::ExpectBox, Shape::EscapedRest},
    {"expect dialog", ScriptOp::ExpectDialog, Shape::Identifier},
    {"expect none", ScriptOp::ExpectNone, Shape::Nothing},
    {"quit", ScriptOp::Quit, Shape::Nothing},
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view SkipBlanks(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return s.substr(i);
}

// Splits off the first word; `rest` starts at the blank after it.
std::string_view TakeWord(std::string_view s, std::string_view& rest) {
    s = SkipBlanks(s);
    size_t i = 0;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    // The input view is a copy, so a caller may pass the same variable as both arguments and step
    // through a line word by word. At the end of the line both the word and the rest are empty.
    rest = s.substr(i);
    return s.substr(0, i);
}

// Cuts a comment: '#' at the start or after a blank, then trailing blanks.
std::string_view CutComment(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        // A '#' inside a word is kept: "a#b" stays whole, while "10 20 # corner" becomes "10 20".
        if (s[i] == '#' && (i == 0 || IsBlank(s[i - 1]))) {
            s = s.substr(0, i);
            break;
        }
    }
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Reads the whole word as a decimal number within low..high. Callers keep both bounds inside the
// 32-bit range, so the final cast loses nothing; on failure `out` is left untouched.
bool ParseNumber(std::string_view word, int64_t low, int64_t high, int32_t& out) {
    if (word.empty()) return false;
    const char* first = word.data();
    // std::from_chars takes a minus sign but no plus, so "+5" needs its sign skipped.
    if (*first == '+') ++first;
    // Parsed in 64 bits so that 2147483648 is seen as too large instead of wrapping; numbers
    // beyond 64 bits come back as an error in ec.
    int64_t value = 0;
    auto [end, ec] = std::from_chars(first, word.data() + word.size(), value);
    // The end check refuses trailing characters, as in "12px".
    if (ec != std::errc() || end != word.data() + word.size()) return false;
    if (value < low || value > high) return false;
    out = static_cast<int32_t>(value);
    return true;
}

bool ValidUtf8(std::string_view s) {
    std::u16string ignored;
    return platform::Utf8ToUtf16(s, ignored);
}

// Undoes \n and \\, and with `keys` also \b (backspace) and \e (escape);
// any other backslash stays.
std::string Unescape(std::string_view s, bool keys) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // The zero stands for "no next character", so a lone backslash at the end of the text is
        // kept.
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        if (s[i] == '\\' && (next == 'n' || next == '\\' || (keys && (next == 'b' || next == 'e')))) {
            out += next == 'n' ? '\n' : next == 'b' ? '\b' : next == 'e' ? '\x1b' : '\\';
            // Both characters of the pair are consumed, so an escaped backslash followed by n
            // gives a backslash and the letter n, not a newline.
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Always returns false, so a caller can set the message and leave in one statement.
bool Fail(std::string& error, std::string_view name, std::string_view why) {
    error = std::string(name) + ": " + std::string(why);
    return false;
}

// Fills `out` from what follows the command name, by the row's shape. Text shapes are handled
// first and return early, since blanks and '#' can belong to the text; the others are cut into
// words, counted, then range-checked. `out` may be half filled on failure, and ParseScriptLine
// clears it.
bool ParseArguments(const CommandSpec& spec, std::string_view raw, ScriptCommand& out,
                     std::string& error) {
    constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();
    // Text-taking commands see the line as it stands after one separating blank.
    if (spec.Args == Shape::Rest || spec.Args == Shape::EscapedRest || spec.Args == Shape::KeysRest ||
        spec.Args == Shape::OneChar) {
        // `raw` starts at the blank after the name, so only that one is dropped: "char" followed
        // by two blanks means the blank character.
        std::string_view text = raw.empty() ? raw : raw.substr(1);
        // The typed text, the keys and the single character keep their leading blanks; the other
        // text commands skip them.
        if (spec.Args != Shape::OneChar && spec.Op != ScriptOp::Type && spec.Op != ScriptOp::Keys) {
            text = SkipBlanks(text);
        }
        // Only these two text commands allow a trailing comment; in the rest a '#' is part of the
        // text.
        if (spec.Op == ScriptOp::Shot || spec.Op == ScriptOp::Client) {
            text = CutComment(text);
        }
        if (text.empty()) return Fail(error, spec.Name, "missing text");
        if (!ValidUtf8(text)) return Fail(error, spec.Name, "text is not UTF-8");
        if (spec.Args == Shape::OneChar) {
            size_t i = 0;
            platform::DecodeUtf8(text, i, out.Character);
            // DecodeUtf8 moves `i` past the character it read, so anything left over means there
            // was more than one.
            if (i != text.size()) return Fail(error, spec.Name, "expects exactly one character");
            return true;
        }
        out.Text = spec.Args == Shape::Rest ? std::string(text) : Unescape(text, spec.Args == Shape::KeysRest);
        return true;
    }

    std::string_view rest = CutComment(raw);
    // Four words is the longest valid form, a key code with three modifiers; the fifth slot exists
    // only to notice an excess.
    std::string_view words[5];
    int count = 0;
    while (count < 5) {
        std::string_view word = TakeWord(rest, rest);
        if (word.empty()) break;
        words[count++] = word;
    }
    // A key line accepts one to four words by wanting exactly what it got. With none or five it
    // falls to 1, which makes the check below report a missing argument or too many.
    const int wanted = spec.Args == Shape::Nothing                                ? 0
                       : (spec.Args == Shape::Point || spec.Args == Shape::Extent ||
                          spec.Args == Shape::IdIndex)                             ? 2
                       : spec.Args == Shape::KeyCode && count >= 1 && count <= 4   ? count
                                                                                   : 1;
    if (count != wanted) {
        return Fail(error, spec.Name, count < wanted ? "missing argument" : "too many arguments");
    }
    switch (spec.Args) {
    case Shape::Nothing:
        return true;
    case Shape::Point:
        if (!ParseNumber(words[0], -32768, 32767, out.A) || !ParseNumber(words[1], -32768, 32767, out.B)) {
            return Fail(error, spec.Name, "coordinates must be numbers from -32768 to 32767");
        }
        return true;
    case Shape::Extent:
        if (!ParseNumber(words[0], 0, 65535, out.A) || !ParseNumber(words[1], 0, 65535, out.B)) {
            return Fail(error, spec.Name, "width and height must be numbers from 0 to 65535");
        }
        return true;
    case Shape::Duration:
        if (!ParseNumber(words[0], 0, Int32Max, out.A)) {
            return Fail(error, spec.Name, "milliseconds must be a number from 0 to 2147483647");
        }
        return true;
    case Shape::Notches:
        if (!ParseNumber(words[0], -1000, 1000, out.A)) {
            return Fail(error, spec.Name, "notches must be a number from -1000 to 1000");
        }
        return true;
    case Shape::Identifier:
        if (!ParseNumber(words[0], 0, 65535, out.A)) {
            return Fail(error, spec.Name, "identifier must be a number from 0 to 65535");
        }
        return true;
    case Shape::KeyCode:
        if (!ParseNumber(words[0], 0, 65535, out.A)) {
            return Fail(error, spec.Name, "identifier must be a number from 0 to 65535");
        }
        out.B = 0;
        for (int w = 1; w < count; ++w) {
            const int32_t held = words[w] == "shift" ? KeyHeldShift
                                 : words[w] == "alt" ? KeyHeldAlt
                                 : words[w] == "ctrl" ? KeyHeldCtrl
                                                      : 0;
            // Zero marks an unknown word, and a bit already set marks a repeat: "key 37 shift
            // shift" fails, while the modifiers may come in any order.
            if (held == 0 || (out.B & held) != 0) {
                return Fail(error, spec.Name, "expects shift, alt or ctrl (each once) after the code, or nothing");
            }
            out.B |= held;
        }
        return true;
    case Shape::IdIndex:
        if (!ParseNumber(words[0], 0, 65535, out.A) || !ParseNumber(words[1], 0, Int32Max, out.B)) {
            return Fail(error, spec.Name, "expects an identifier and an index");
        }
        return true;
    case Shape::Button:
        if (words[0] == "yes") {
            out.A = static_cast<int32_t>(AnswerButton::Yes);
        } else if (words[0] == "no") {
            out.A = static_cast<int32_t>(AnswerButton::No);
        } else if (words[0] == "ok") {
            out.A = static_cast<int32_t>(AnswerButton::Ok);
        } else {
            return Fail(error, spec.Name, "expects yes, no or ok");
        }
        return true;
    // The text shapes have returned above, so no shape in the table gets here.
    default:
        return false;
    }
}

}  // namespace

// Parses one line in three steps: take the command word, complete two-word names, then find the
// table row and let ParseArguments read the rest. A blank or comment line succeeds with a default
// ScriptCommand, and a failed line also leaves `out` at its defaults, with the reason in `error`.
bool ParseScriptLine(std::string_view line, ScriptCommand& out, std::string& error) {
    out = ScriptCommand{};
    // Lines ending in CR LF keep the CR after splitting at the newline; it is not a blank here, so
    // it would stick to the last word or the text.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest;
    std::string_view word = TakeWord(line, rest);
    if (word.empty() || word[0] == '#') return true;  // blank or comment

    // The name is rebuilt with single spaces, so "expect   none" still matches the row "expect
    // none".
    std::string name(word);
    if (word == "expect") {
        std::string_view kind = TakeWord(rest, rest);
        if (kind.empty() || kind[0] == '#') return Fail(error, "expect", "expects box, dialog or none");
        name += ' ';
        name += kind;
    } else if (word == "close") {
        std::string_view kind = TakeWord(rest, rest);
        if (kind != "help") return Fail(error, "close", "expects help");
        name += " help";
    }
    for (const CommandSpec& spec : Commands) {
        if (spec.Name == name) {
            out.Op = spec.Op;
            if (!ParseArguments(spec, rest, out, error)) {
                // A first number may already be stored when the second fails, as in "tap 5 x", so
                // the command is reset.
                out = ScriptCommand{};
                return false;
            }
            return true;
        }
    }
    // Reached for a kind without a row, such as "expect foo"; it gets the same message as a
    // missing kind.
    if (word == "expect") return Fail(error, "expect", "expects box, dialog or none");
    // The quoted word is limited to 40 bytes to keep the message short.
    error = "unknown command \"" + std::string(word.substr(0, 40)) + "\"";
    return false;
}

// The reverse lookup. The views refer to string literals and stay valid for the whole run; an
// operation without a row, as a blank line yields, is named "blank".
std::string_view ScriptOpName(ScriptOp op) {
    for (const CommandSpec& spec : Commands) {
        if (spec.Op == op) return spec.Name;
    }
    return "blank";
}
