// Reading dialog templates from their text form into fixed records, and the
// dialog-unit conversion every dialog and control is placed by.
#include "platform/dialog/dialog_template.h"

#include <charconv>
#include <string>

#include "platform/system/resources.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

// Turns the bytes of a layout text into one DialogTemplate, line by line, and scales dialog units
// to pixels. ParseDialogTemplate cuts the text at newlines and hands each line to ParseLine, which
// walks a LineReader over it and matches its words against the tables below. haveDialog is carried
// from line to line, so a statement before the dialog line is refused. The first bad line clears
// the whole record, so a failed parse leaves an empty layout, not a half-filled one.
struct NamedValue {
    std::string_view Name;
    uint32_t Value;
};

constexpr NamedValue ControlKinds[] = {
    {"static", uint32_t(ControlKind::Static)},     {"edit", uint32_t(ControlKind::Edit)},
    {"button", uint32_t(ControlKind::Button)},     {"dropdown", uint32_t(ControlKind::DropDown)},
    {"tab", uint32_t(ControlKind::Tab)},           {"listview", uint32_t(ControlKind::ListView)},
    {"icon", uint32_t(ControlKind::Icon)},         {"inputpref", uint32_t(ControlKind::InputPref)},
};

constexpr NamedValue ControlFlags[] = {
    {"right", StyleRight},           {"centre", StyleCentre},
    {"border", StyleBorder},         {"hscroll", StyleHScroll},
    {"vscroll", StyleVScroll},       {"tabstop", StyleTabStop},
    {"hidden", StyleHidden},         {"tabsbottom", StyleTabsBottom},
    {"ownerdrawfixed", StyleOwnerDrawFixed}, {"report", StyleReport},
    {"noheader", StyleNoHeader},     {"noscroll", StyleNoScroll},
    {"nolabelwrap", StyleNoLabelWrap},
};

constexpr NamedValue DialogFlags[] = {
    {"popup", StylePopup}, {"caption", StyleCaption}, {"modalframe", StyleModalFrame}, {"centred", StyleCentred},
};

template <size_t N>
bool Lookup(const NamedValue (&table)[N], std::string_view name, uint32_t& value) {
    for (const NamedValue& entry : table) {
        if (entry.Name == name) {
            value = entry.Value;
            return true;
        }
    }
    return false;
}

// Splits one line into words and at most one quoted text, which must be last.
class LineReader {
public:
    explicit LineReader(std::string_view line) : line_(line) {}

    // Carriage return counts as a blank, so lines ending in CR LF read the same as lines ending in
    // LF.
    void SkipBlanks() {
        while (at_ < line_.size() && (line_[at_] == ' ' || line_[at_] == '\t' || line_[at_] == '\r')) ++at_;
    }
    // A '#' ends the line only where a word could start: in 5#x it belongs to the word, and inside
    // quotes to the text.
    bool AtEnd() {
        SkipBlanks();
        return at_ >= line_.size() || line_[at_] == '#';
    }
    bool AtQuote() {
        SkipBlanks();
        return at_ < line_.size() && line_[at_] == '"';
    }
    // A word: anything up to the next blank.
    std::string_view Word() {
        SkipBlanks();
        const size_t start = at_;
        while (at_ < line_.size() && line_[at_] != ' ' && line_[at_] != '\t' && line_[at_] != '\r') ++at_;
        return line_.substr(start, at_ - start);
    }
    bool Number(int& out) {
        const std::string_view word = Word();
        if (word.empty()) return false;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
        // The whole word must be the number, so 12x fails although from_chars reads 12 from it.
        // The limit also keeps Scale in range: an edge x + width of at most 19998, times 16 times
        // 2, is 639936.
        return ec == std::errc() && end == word.data() + word.size() && out > -10000 && out < 10000;
    }
    // A quoted text into a fixed buffer; false when unterminated, malformed
    // or too long for the buffer.
    bool Quoted(char16_t* out, size_t capacity) {
        if (!AtQuote()) return false;
        ++at_;
        std::string text;
        while (true) {
            if (at_ >= line_.size()) return false;
            const char c = line_[at_++];
            if (c == '"') break;
            if (c == '\\') {
                if (at_ >= line_.size() || (line_[at_] != '"' && line_[at_] != '\\')) return false;
                text.push_back(line_[at_++]);
                continue;
            }
            text.push_back(c);
        }
        std::u16string wide;
        // Length is counted after conversion, in UTF-16 units: with a capacity of 48, 47 units fit
        // and the last place is kept for the terminating zero.
        if (!Utf8ToUtf16(text, wide) || wide.size() >= capacity) return false;
        wide.copy(out, wide.size());
        out[wide.size()] = 0;
        return true;
    }

private:
    std::string_view line_;
    size_t at_ = 0;
};

template <size_t N>
bool ReadFlags(LineReader& reader, const NamedValue (&table)[N], uint32_t& style) {
    // Stops at a quote without consuming it, leaving the text to the caller. Flags are or-ed
    // together, so a repeated one changes nothing.
    while (!reader.AtEnd() && !reader.AtQuote()) {
        uint32_t flag = 0;
        if (!Lookup(table, reader.Word(), flag)) return false;
        style |= flag;
    }
    return true;
}

bool ReadBox(LineReader& reader, int& x, int& y, int& width, int& height) {
    return reader.Number(x) && reader.Number(y) && reader.Number(width) && reader.Number(height) && width >= 0 &&
           height >= 0;
}

bool ParseLine(std::string_view line, DialogTemplate& out, bool& haveDialog) {
    LineReader reader(line);
    if (reader.AtEnd()) return true;
    const std::string_view keyword = reader.Word();
    if (keyword == "dialog") {
        if (haveDialog) return false;
        haveDialog = true;
        return ReadBox(reader, out.X, out.Y, out.Width, out.Height) && ReadFlags(reader, DialogFlags, out.Style) &&
               reader.AtEnd();
    }
    if (!haveDialog) return false;
    if (keyword == "caption") return reader.Quoted(out.Caption, DialogTextCapacity) && reader.AtEnd();
    if (keyword == "font") {
        return reader.Number(out.FontSize) && out.FontSize > 0 && reader.Quoted(out.FontFace, DialogTextCapacity) &&
               reader.AtEnd();
    }
    uint32_t kind = 0;
    if (!Lookup(ControlKinds, keyword, kind) || out.ControlCount == MaxDialogControls) return false;
    // The slot just past the count is filled in place and counted only at the end, once the whole
    // line has been accepted.
    ControlTemplate& control = out.Controls[out.ControlCount];
    control = ControlTemplate{};
    control.Kind = ControlKind(kind);
    if (!reader.Number(control.Id) || !ReadBox(reader, control.X, control.Y, control.Width, control.Height) ||
        !ReadFlags(reader, ControlFlags, control.Style)) {
        return false;
    }
    if (reader.AtQuote() && !reader.Quoted(control.Text, DialogTextCapacity)) return false;
    if (!reader.AtEnd()) return false;
    ++out.ControlCount;
    return true;
}

// Rounds units * num / den to the nearest integer, halves away from zero.
int Scale(int units, int num, int den) {
    // Doubling both sides turns the half that rounding adds into the whole number den. For 2
    // vertical units, 2 * 7 * 2 = 28 and (28 + 4) / 8 = 4, which is 3.5 rounded up. Negatives are
    // negated first because integer division cuts towards zero, so -2 gives -4.
    const int scaled = units * num * 2;
    return scaled >= 0 ? (scaled + den) / (2 * den) : -((-scaled + den) / (2 * den));
}

}  // namespace

bool ParseDialogTemplate(std::span<const uint8_t> bytes, DialogTemplate& out, int* errorLine) {
    out = DialogTemplate{};
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    bool haveDialog = false;
    int lineNumber = 0;
    size_t start = 0;
    // The <= lets one last, empty line through when the text is empty or ends in a newline.
    // ParseLine accepts it as blank, and lineNumber counts it.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        if (!ParseLine(text.substr(start, end - start), out, haveDialog)) {
            if (errorLine) *errorLine = lineNumber;
            out = DialogTemplate{};
            return false;
        }
        start = end + 1;
    }
    if (!haveDialog) {
        // Reached only when every line was blank or a comment, so out is still empty and the last
        // line is the one reported.
        if (errorLine) *errorLine = lineNumber;
        return false;
    }
    return true;
}

bool LoadDialogTemplate(int id, DialogTemplate& out) {
    const std::span<const uint8_t> bytes = FindResource("DIALOG", id);
    if (bytes.empty()) {
        out = DialogTemplate{};
        return false;
    }
    return ParseDialogTemplate(bytes, out);
}

int DialogUnitsToPixelsX(int units) { return Scale(units, 16, 9); }
int DialogUnitsToPixelsY(int units) { return Scale(units, 7, 4); }

Rect DialogUnitsToRect(int x, int y, int width, int height) {
    // Left and right are scaled separately, so equal widths can differ by a pixel: one unit at x =
    // 1 runs from pixel 2 to 4, at x = 2 from 4 to 5.
    return {DialogUnitsToPixelsX(x), DialogUnitsToPixelsY(y), DialogUnitsToPixelsX(x + width),
            DialogUnitsToPixelsY(y + height)};
}

}  // namespace platform
