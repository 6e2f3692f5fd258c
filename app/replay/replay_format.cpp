// Reading and writing the replay format: a table of line kinds, strict
// numbers and base64, and one line at a time.
#include "app/replay/replay_format.h"

#include <charconv>
#include <limits>

#include "app/daily/daily_date.h"
#include "platform/text/utf8.h"

namespace {

// Parses replay text into a Replay and writes one out again, with the step table shared by both
// directions so that names agree. ReadReplay cuts the text into lines and hands them to a Reader,
// which checks the header line, then sends start-state lines to StartLine and input lines to
// InputLine. The Reader's flags enforce the order: clock, game and preferences, each once, before
// the first step. The first bad line stops the read with its number and a reason. On the way out,
// WriteReplay joins ReplayHeaderText with one ReplayStepLine per step.
constexpr size_t MaxLineLength = 2 * ReplayMaxValueBytes;  // base64 of the largest value, with room

constexpr char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value 0 to 63 of a digit, the inverse of indexing Base64Digits; -1 for other characters, '='
// included, so padding in a wrong place is refused as a bad digit.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Packs three bytes into 24 bits and cuts them into four 6-bit digits. Missing bytes count as zero
// and their digits become '=': the single byte 0x4D gives the group 0x4D0000, digits 19 and 16, so
// "TQ==".
std::string Base64(const std::vector<uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t a = bytes[i];
        const uint32_t b = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const uint32_t c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const uint32_t group = a << 16 | b << 8 | c;
        out += Base64Digits[group >> 18 & 63];
        out += Base64Digits[group >> 12 & 63];
        out += i + 1 < bytes.size() ? Base64Digits[group >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? Base64Digits[group & 63] : '=';
    }
    return out;
}

// Padded base64 only, so each value has one spelling.
bool FromBase64(std::string_view text, std::vector<uint8_t>& out) {
    // On failure `out` may hold the bytes decoded so far, so callers must look at the result
    // first. Empty text succeeds with no bytes; ReadValue refuses that case itself.
    out.clear();
    if (text.size() % 4 != 0) return false;
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int pads = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + size_t(k)];
            // Padding counts only as the third or fourth character of the last group; elsewhere
            // '=' falls through to Base64Value and fails.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++pads;
                continue;
            }
            if (pads > 0) return false;  // a digit after padding
            v[k] = Base64Value(c);
            if (v[k] < 0) return false;
        }
        // "TQ==" makes 0x4D0000 and yields the one byte 0x4D. "TR==" makes 0x4D1000, whose bit
        // below the kept byte gets it refused further down.
        const uint32_t group = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
        out.push_back(uint8_t(group >> 16));
        if (pads < 2) out.push_back(uint8_t(group >> 8));
        if (pads < 1) out.push_back(uint8_t(group));
        // Bits below the padding must be zero, or two texts would read alike.
        if ((pads == 1 && (group & 0xFF) != 0) || (pads == 2 && (group & 0xFFFF) != 0)) return false;
    }
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The words of a line split at blanks (at most `room`); false when there are more.
bool SplitWords(std::string_view line, std::string_view* words, int room, int& count) {
    // `words` receives views into `line`, so they last no longer than the line's text. When the
    // answer is false, the first `room` words are still filled in, which lets the caller name the
    // line in its message.
    count = 0;
    size_t i = 0;
    for (;;) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        // Tested before the room, so blanks after the last permitted word do no harm.
        if (i == line.size()) return true;
        if (count == room) return false;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        words[count++] = line.substr(start, i - start);
    }
}

// Takes a whole word as a decimal number within low to high, both included. from_chars skips no
// blanks and takes no plus sign, and the end test refuses a tail as in "12x". `out` may be changed
// even when the answer is false.
bool ParseNumber(std::string_view word, int64_t low, int64_t high, int64_t& out) {
    // Eleven characters hold the longest 32-bit number, "-2147483648", and are far too few to
    // overflow int64_t.
    if (word.empty() || word.size() > 11) return false;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && out >= low && out <= high;
}

// UTF-8 of printable characters only: the text of one line, read back as written.
bool IsPrintableUtf8(std::string_view s) {
    // The loop has no step of its own: DecodeUtf8 moves `i` past each character it reads. A tab is
    // below 0x20 and so refused.
    for (size_t i = 0; i < s.size();) {
        char32_t code = 0;
        if (!platform::DecodeUtf8(s, i, code) || code < 0x20 || code == 0x7F) return false;
    }
    return true;
}

// One kind of input line. Numbers sets the exact word count for most kinds; a key may add
// modifiers after its code, and a typed text is not counted in words at all.
struct StepSpec {
    std::string_view Name;
    ReplayStepKind Kind;
    int Numbers;  // 0, 1 (milliseconds or a key code) or 2 (a point)
};

constexpr StepSpec Steps[] = {
    {"wait", ReplayStepKind::Wait, 1},        {"press", ReplayStepKind::Press, 2},
    {"down", ReplayStepKind::Down, 2},        {"move", ReplayStepKind::Move, 2},
    {"lift", ReplayStepKind::Lift, 2},        {"key", ReplayStepKind::Key, 1},
    {"type", ReplayStepKind::Text, 0},        {"help", ReplayStepKind::Help, 0},
    {"activate", ReplayStepKind::Activate, 0}, {"deactivate", ReplayStepKind::Deactivate, 0},
    {"quit", ReplayStepKind::Quit, 0},        {"wheel", ReplayStepKind::Wheel, 1},
};

// Null for a name that is not in the table, which is how ReadLine recognises an unknown line.
const StepSpec* FindStep(std::string_view name) {
    for (const StepSpec& spec : Steps) {
        if (spec.Name == name) return &spec;
    }
    return nullptr;
}

// The reverse lookup for writing. "?" is no name in the table, so a line written with it would be
// refused on reading.
std::string_view StepName(ReplayStepKind kind) {
    for (const StepSpec& spec : Steps) {
        if (spec.Kind == kind) return spec.Name;
    }
    return "?";
}

// Names a refused line's first word for the message, cut short and printable.
std::string Quoted(std::string_view word) {
    // Works byte by byte, so a character of several UTF-8 bytes shows as several question marks.
    std::string out = "\"";
    for (char c : word.substr(0, 40)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out + "\"";
}

// The state of one read. It writes straight into the caller's Replay and ReplayError through
// references, so both must outlive it. Line counts from 1; 0 stands for the text as a whole.
struct Reader {
    Replay& Out;
    ReplayError& Error;
    int Line = 0;
    bool SawClock = false;
    bool SawGame = false;
    bool SawPreferences = false;
    bool SawDaily = false;

    // Answers false so that a check can end with `return Fail(...)`, and the false travels up to
    // ReadReplay, which stops there.
    bool Fail(std::string reason) {
        Error.Line = Line;
        Error.Reason = std::move(reason);
        return false;
    }

    // The daily line is left out because it is optional.
    bool StartDone() const { return SawClock && SawGame && SawPreferences; }

    // Keeps an absent value apart from a present one without bytes: "none" clears the optional,
    // "empty" stores an empty vector.
    bool ReadValue(std::string_view name, std::string_view word, std::optional<std::vector<uint8_t>>& value) {
        if (word == "none") {
            value.reset();
            return true;
        }
        if (word == "empty") {
            value = std::vector<uint8_t>{};
            return true;
        }
        std::vector<uint8_t> bytes;
        if (!FromBase64(word, bytes) || bytes.empty()) return Fail(std::string(name) + ": expects base64, empty or none");
        if (bytes.size() > ReplayMaxValueBytes) return Fail(std::string(name) + ": the value is too large");
        value = std::move(bytes);
        return true;
    }

    // Handles the four start lines, which may come in any order among themselves. ReadLine passes
    // no other name, so the last branch of the choice below can stand for daily.
    bool StartLine(std::string_view name, const std::string_view* words, int count) {
        bool* seen = name == "clock" ? &SawClock : name == "game" ? &SawGame : name == "preferences" ? &SawPreferences
                                                                             : &SawDaily;
        // A daily line too must precede the first step, although input may begin without one.
        if (!Out.Steps.empty()) return Fail(std::string(name) + ": the start state comes before the input");
        if (*seen) return Fail(std::string(name) + ": given twice");
        const int most = name == "daily" ? 4 : 2;
        // `count` includes the name. Clock, game and preferences take one argument; daily takes
        // one or three, so a count of 3 fails for all.
        if (count < 2 || count > most || count == 3) {
            return Fail(std::string(name) + (count < 2 ? ": missing argument" : count == 3 ? ": expects a date, or a date, words and letters" : ": too many arguments"));
        }
        *seen = true;
        if (name == "clock") {
            int64_t clock = 0;
            if (!ParseNumber(words[1], 0, std::numeric_limits<uint32_t>::max(), clock)) {
                return Fail("clock: expects milliseconds from 0 to 4294967295");
            }
            Out.Start.Clock = static_cast<uint32_t>(clock);
            return true;
        }
        if (name == "daily") {
            // The parsed date serves only as a check; the text itself is kept, so it is written
            // back with the same spelling.
            DailyDate date;
            if (!ParseDailyDate(words[1], date)) return Fail("daily: expects a date YYYY-MM-DD of the calendar");
            Out.Start.Daily = std::string(words[1]);
            if (count == 4) {
                int64_t words_so_far = 0, longest = 0;
                if (!ParseNumber(words[2], 0, 1000000, words_so_far) || !ParseNumber(words[3], 0, 16, longest)) {
                    return Fail("daily: expects words 0 to 1000000 and a longest word of 0 to 16 letters");
                }
                Out.Start.DailyUnderWay = true;
                Out.Start.DailyWords = static_cast<int32_t>(words_so_far);
                Out.Start.DailyLongest = static_cast<int32_t>(longest);
            }
            return true;
        }
        return ReadValue(name, words[1], name == "game" ? Out.Start.GameState : Out.Start.Preferences);
    }

    // Fills a fresh step and appends it only after its checks pass, so a refused line leaves no
    // half-read step in Out.Steps.
    bool InputLine(const StepSpec& spec, std::string_view line, const std::string_view* words, int count) {
        if (!StartDone()) {
            return Fail(std::string(spec.Name) + ": the start state (clock, game, preferences) must come first");
        }
        ReplayStep step;
        step.Kind = spec.Kind;
        if (spec.Kind == ReplayStepKind::Text) {
            // The rest of the line after one blank, as typed.
            std::string_view text = line.substr(spec.Name.size());
            // Needs the blank and at least one character after it. Only that one blank is removed,
            // so further leading blanks belong to the typed text.
            if (text.size() < 2 || text[0] != ' ') return Fail("type: missing text");
            text.remove_prefix(1);
            if (!IsPrintableUtf8(text)) return Fail("type: the text is not printable UTF-8");
            step.Text = std::string(text);
            Out.Steps.push_back(std::move(step));
            return true;
        }
        const int wanted = 1 + spec.Numbers;
        if (spec.Kind == ReplayStepKind::Key) {
            if (count < 2) return Fail("key: missing argument");
            for (int i = 2; i < count; ++i) {
                // Any word other than shift or ctrl picks Alt here, and the next test refuses it
                // unless it is "alt". A flag already set means a repeat: "key 65 shift shift"
                // fails at the second shift.
                bool& flag = words[i] == "shift" ? step.Shift : words[i] == "ctrl" ? step.Ctrl : step.Alt;
                if ((words[i] != "shift" && words[i] != "ctrl" && words[i] != "alt") || flag) {
                    return Fail("key: expects shift, ctrl or alt after the code, each once");
                }
                flag = true;
            }
        } else if (count != wanted) {
            return Fail(std::string(spec.Name) + (count < wanted ? ": missing argument" : ": too many arguments"));
        }
        int64_t a = 0;
        int64_t b = 0;
        switch (spec.Kind) {
        case ReplayStepKind::Wait:
            // The limit is that of a signed 32-bit number although Ms is unsigned, so the cast
            // below loses nothing.
            if (!ParseNumber(words[1], 0, std::numeric_limits<int32_t>::max(), a)) {
                return Fail("wait: expects milliseconds from 0 to 2147483647");
            }
            step.Ms = static_cast<uint32_t>(a);
            break;
        case ReplayStepKind::Key:
            if (!ParseNumber(words[1], 0, 65535, a)) return Fail("key: expects a key code from 0 to 65535");
            step.Key = static_cast<uint32_t>(a);
            break;
        case ReplayStepKind::Wheel:
            if (!ParseNumber(words[1], -1000, 1000, a) || a == 0) return Fail("wheel: expects notches from -1000 to 1000, not 0");
            step.Notches = static_cast<int32_t>(a);
            break;
        case ReplayStepKind::Press:
        case ReplayStepKind::Down:
        case ReplayStepKind::Move:
        case ReplayStepKind::Lift:
            if (!ParseNumber(words[1], -32768, 32767, a) || !ParseNumber(words[2], -32768, 32767, b)) {
                return Fail(std::string(spec.Name) + ": coordinates must be numbers from -32768 to 32767");
            }
            step.X = static_cast<int32_t>(a);
            step.Y = static_cast<int32_t>(b);
            break;
        default:
            // Kinds without numbers need only their Kind, as the word count was checked above.
            break;
        }
        Out.Steps.push_back(std::move(step));
        return true;
    }

    bool ReadLine(std::string_view line) {
        if (line.size() > MaxLineLength) return Fail("the line is too long");
        if (Line == 1) {
            const std::string expected = std::string(ReplayMagic) + " " + std::to_string(ReplayVersion);
            // The match is exact, so blanks after the version are refused. Blank lines and
            // comments are allowed only from the second line on.
            if (line == expected) return true;
            if (line.substr(0, ReplayMagic.size()) == ReplayMagic) return Fail("a replay of another version");
            return Fail("not a replay: the first line must be \"" + expected + "\"");
        }
        if (line.empty() || line[0] == '#') return true;  // blank, or a comment
        // Six is one more than the longest line with a fixed form, a key with its code and three
        // modifiers.
        std::string_view words[6];
        int count = 0;
        const bool fits = SplitWords(line, words, 6, count);
        if (count == 0) return true;
        const std::string_view name = words[0];
        // Comes before the `fits` test because a typed text may have any number of words;
        // InputLine takes it from `line` instead.
        if (name == "type") return InputLine(*FindStep(name), line, words, count);
        if (!fits) return Fail(Quoted(name) + ": too many arguments");
        if (name == "clock" || name == "game" || name == "preferences" || name == "daily") {
            return StartLine(name, words, count);
        }
        if (const StepSpec* spec = FindStep(name)) return InputLine(*spec, line, words, count);
        return Fail(Quoted(name) + ": not a line of a replay, which holds the start state and input only");
    }
};

}  // namespace

// Clears both outputs first. After a failure `out` may hold the lines read before the bad one, so
// it is to be used only when the answer is true.
bool ReadReplay(std::string_view text, Replay& out, ReplayError& error) {
    out = Replay{};
    error = ReplayError{};
    Reader reader{out, error};
    if (text.empty()) return reader.Fail("the file is empty");
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // Accepts lines ending in a carriage return and newline; without this the header
        // comparison would fail on them.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++reader.Line;
        if (line.find('\0') != std::string_view::npos) return reader.Fail("the line holds a zero byte");
        if (!reader.ReadLine(line)) return false;
        // A newline at the very end leaves `at` equal to the size, so no extra empty line is read;
        // a last line without one is still read.
        at = end + 1;
    }
    if (!reader.StartDone()) {
        reader.Line = 0;
        return reader.Fail("the start state is incomplete: clock, game and preferences are needed");
    }
    return true;
}

namespace {

// A value's word: its base64, "empty" for no bytes, "none" when it is absent.
std::string ValueWord(const std::optional<std::vector<uint8_t>>& value) {
    if (!value) return "none";
    return value->empty() ? std::string("empty") : Base64(*value);
}

}  // namespace

namespace {

// Words appended one by one: gcc 12 at -O3 warns, wrongly, about the
// overlap of a literal added to a temporary string (-Wrestrict).
void Put(std::string& out, std::string_view word) { out.append(word); }
void Put(std::string& out, int64_t number) { out.append(std::to_string(number)); }

// Joins the words with single blanks and ends the line. The fold runs left to right, so `first`
// holds back only the blank before the first word: "daily", a date, 12 and 7 become four words
// with three blanks.
template <typename... Words>
void Line(std::string& out, const Words&... words) {
    bool first = true;
    ((first ? void() : Put(out, " "), Put(out, words), first = false), ...);
    out += '\n';
}

}  // namespace

// Writes the start lines in one fixed order, with daily only when a date is set. The progress
// numbers go out together or not at all, as StartLine accepts only those two forms.
std::string ReplayHeaderText(const ReplayStart& start) {
    std::string out;
    Line(out, ReplayMagic, int64_t(ReplayVersion));
    Line(out, "clock", int64_t(start.Clock));
    if (!start.Daily.empty() && start.DailyUnderWay) {
        Line(out, "daily", std::string_view(start.Daily), int64_t(start.DailyWords), int64_t(start.DailyLongest));
    } else if (!start.Daily.empty()) {
        Line(out, "daily", std::string_view(start.Daily));
    }
    // The view refers to a temporary string, which lives until the end of the whole statement and
    // so through the call.
    Line(out, "game", std::string_view(ValueWord(start.GameState)));
    Line(out, "preferences", std::string_view(ValueWord(start.Preferences)));
    return out;
}

// Gives the line without its newline, which the caller adds. Nothing is checked here: the step's
// values must lie in the ranges InputLine accepts, and its text must hold no line break, for the
// line to be read back.
std::string ReplayStepLine(const ReplayStep& step) {
    std::string line(StepName(step.Kind));
    switch (step.Kind) {
    case ReplayStepKind::Wait:
        Put(line, " ");
        Put(line, int64_t(step.Ms));
        break;
    case ReplayStepKind::Press:
    case ReplayStepKind::Down:
    case ReplayStepKind::Move:
    case ReplayStepKind::Lift:
        Put(line, " ");
        Put(line, int64_t(step.X));
        Put(line, " ");
        Put(line, int64_t(step.Y));
        break;
    case ReplayStepKind::Key:
        Put(line, " ");
        Put(line, int64_t(step.Key));
        if (step.Shift) Put(line, " shift");
        if (step.Ctrl) Put(line, " ctrl");
        if (step.Alt) Put(line, " alt");
        break;
    case ReplayStepKind::Text:
        Put(line, " ");
        // The text goes out unquoted after exactly one blank, the one InputLine removes.
        Put(line, step.Text);
        break;
    case ReplayStepKind::Wheel:
        Put(line, " ");
        Put(line, int64_t(step.Notches));
        break;
    default:
        break;
    }
    return line;
}

std::string WriteReplay(const Replay& replay) {
    std::string out = ReplayHeaderText(replay.Start);
    for (const ReplayStep& step : replay.Steps) out += ReplayStepLine(step) + "\n";
    return out;
}
