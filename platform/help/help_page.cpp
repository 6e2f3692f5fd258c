// Parsing the help page's HTML subset into blocks, runs and anchors, in one
// pass over the bytes with a small state of open blocks, styles and lists.
#include "platform/help/help_page.h"

#include <algorithm>
#include <cctype>

#include "platform/text/utf8.h"

namespace platform::help {
namespace {

// Builds a HelpPage from HTML bytes in one forward pass. ParseHelpPage sends tags through ReadTag
// to Parser::OnTag, and characters and entities through Displayable to Parser::Append. The parser
// collects text in Current, and Finish moves it to Page.Blocks when a new block starts, a block or
// list closes, or the input ends. Anchors are noted as block indexes before their block is stored,
// and are clamped once the last block is in. Malformed input is skipped or falls back to plain
// text; no error is reported.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// std::tolower is undefined for most negative values, which a plain char holding a byte above 0x7F
// can be; hence the cast.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The baked fonts have Latin-1 only: the usual typographic marks become
// their plain forms rather than boxes.
char16_t Displayable(char32_t code) {
    switch (code) {
    case 0x2018: case 0x2019: return u'\'';
    case 0x201C: case 0x201D: return u'"';
    case 0x2013: case 0x2014: case 0x2212: return u'-';
    case 0x2022: return u'\u00B7';
    default: break;
    }
    if (code == 0 || code >= 0x10000 || (code >= 0xD800 && code < 0xE000)) return u'\uFFFD';
    // Control codes become blanks, so a numeric entity for 10 collapses like a space instead of
    // acting as the '\n' of a forced break. 0xA0 lies just outside the range and stays a no-break
    // space, which Append does not collapse.
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return u' ';
    return static_cast<char16_t>(code);
}

struct NamedEntity {
    std::string_view Name;
    char32_t Code;
};
constexpr NamedEntity Entities[] = {
    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},    {"copy", 0xA9},    {"reg", 0xAE},     {"deg", 0xB0},     {"middot", 0xB7},
    {"times", 0xD7},   {"eacute", 0xE9},  {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"lsquo", 0x2018},
    {"rsquo", 0x2019}, {"ndash", 0x2013}, {"mdash", 0x2014}, {"bull", 0x2022},
};

// The entity at html[i] ('&'); advances i past it. Without a known entity
// the '&' stands for itself.
char32_t TakeEntity(std::string_view html, size_t& i) {
    // Entities are short: looking no further keeps a page of lone '&'s linear.
    constexpr size_t LongestEntity = 12;
    // For "amp;" after an '&' at i = 0, semicolon is 3, end is 4 and body is "amp".
    const size_t semicolon = html.substr(i + 1, LongestEntity).find(';');
    const size_t end = semicolon == std::string_view::npos ? semicolon : i + 1 + semicolon;
    if (end == std::string_view::npos) {
        ++i;
        return '&';
    }
    const std::string_view body = html.substr(i + 1, end - i - 1);
    if (!body.empty() && body[0] == '#') {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        uint32_t value = 0;
        bool ok = !digits.empty();
        for (char c : digits) {
            const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : hex && std::isxdigit(static_cast<unsigned char>(c)) ? Lower(c) - 'a' + 10
                                                                                : -1;
            // The bound is checked before multiplying, so value cannot wrap however many digits
            // follow. For "#x41" it goes 0, 4, 65.
            if (d < 0 || value > 0x10FFFF) ok = false;
            if (!ok) break;
            value = value * (hex ? 16 : 10) + static_cast<uint32_t>(d);
        }
        if (ok && value <= 0x10FFFF) {
            i = end + 1;
            return value;
        }
    } else {
        for (const NamedEntity& e : Entities) {
            if (e.Name == body) {
                i = end + 1;
                return e.Code;
            }
        }
    }
    // Just the '&' is consumed; what follows is read again as ordinary text, so an unknown name
    // shows as written.
    ++i;
    return '&';
}

struct Tag {
    std::string Name;  // lower case
    bool Closing = false;
    std::string Id;    // id, else name
    std::string Href;
};

// The attribute value at s[i], quoted or not; advances i past it.
std::string_view TakeValue(std::string_view s, size_t& i) {
    if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
        const char quote = s[i];
        const size_t end = s.find(quote, i + 1);
        const size_t stop = end == std::string_view::npos ? s.size() : end;
        const std::string_view value = s.substr(i + 1, stop - i - 1);
        i = stop == s.size() ? stop : stop + 1;
        return value;
    }
    const size_t start = i;
    while (i < s.size() && !IsSpace(s[i])) ++i;
    return s.substr(start, i - start);
}

// A tag's inside (between '<' and '>').
Tag ReadTag(std::string_view inside) {
    Tag tag;
    size_t i = 0;
    if (i < inside.size() && inside[i] == '/') {
        tag.Closing = true;
        ++i;
    }
    while (i < inside.size() && std::isalnum(static_cast<unsigned char>(inside[i])) && tag.Name.size() < 16)
        tag.Name += Lower(inside[i++]);
    while (i < inside.size()) {
        while (i < inside.size() && (IsSpace(inside[i]) || inside[i] == '/')) ++i;
        const size_t nameStart = i;
        while (i < inside.size() && !IsSpace(inside[i]) && inside[i] != '=' && inside[i] != '/') ++i;
        const std::string_view name = inside.substr(nameStart, i - nameStart);
        while (i < inside.size() && IsSpace(inside[i])) ++i;
        std::string_view value;
        if (i < inside.size() && inside[i] == '=') {
            ++i;
            while (i < inside.size() && IsSpace(inside[i])) ++i;
            value = TakeValue(inside, i);
        }
        if (name.empty()) {
            if (i < inside.size()) ++i;
            continue;
        }
        value = value.substr(0, MaxNameBytes);
        // id wins in either order: name fills Id while it is still empty, and id overwrites it.
        if (SameText(name, "id") || (SameText(name, "name") && tag.Id.empty())) tag.Id = std::string(value);
        else if (SameText(name, "href")) tag.Href = std::string(value);
    }
    return tag;
}

// One per open list, so an outer list goes on counting after a nested one closes.
struct ListState {
    bool Ordered = false;
    int Next = 1;
};

// HasText implies Open and a non-empty Current.Runs, which makes the back() calls valid. Bold,
// Italic and Link are not part of Current and Finish leaves them alone, so a style left open in a
// paragraph goes on into the next block.
struct Parser {
    HelpPage Page;
    Block Current;
    bool Open = false;         // Current holds a block being filled
    bool PendingSpace = false; // whitespace was seen since the last character
    // A depth, not a flag: with strong inside b it goes 1, 2, 1, so text after the inner closing
    // tag is still bold.
    int Bold = 0;
    int Italic = 0;
    std::string Link;
    std::vector<ListState> Lists;
    bool InTitle = false;
    bool TitleSpace = false;

    uint8_t Style() const { return uint8_t((Bold > 0 ? StyleBold : 0) | (Italic > 0 ? StyleItalic : 0)); }

    bool HasText = false;     // Current has a character
    char16_t Last = 0;        // the last character of Current

    void Finish() {
        // Blocks without text are dropped here, so empty elements take no index and no space on
        // the page.
        if (Open && HasText) {
            TextRun& last = Current.Runs.back();
            while (!last.Text.empty() && last.Text.back() == u' ') last.Text.pop_back();
            Page.Blocks.push_back(std::move(Current));
        }
        Current = Block{};
        Open = false;
        PendingSpace = false;
        HasText = false;
        Last = 0;
    }

    void Start(BlockKind kind) {
        Finish();
        Current.Kind = kind;
        Open = true;
        if (kind == BlockKind::ListItem) {
            Current.Depth = std::clamp(static_cast<int>(Lists.size()), 1, MaxListDepth);
            // The number is taken when the item opens, so an item that ends without text still
            // uses one up.
            if (!Lists.empty() && Lists.back().Ordered) Current.Number = Lists.back().Next++;
        }
    }

    void Append(char16_t c) {
        // Title text is kept out of the blocks. A blank is held until the next character, so none
        // trails, and the title stops growing once it has 200 characters.
        if (InTitle) {
            if (c == u' ' || c == u'\n') {
                TitleSpace = !Page.Title.empty();
            } else if (Page.Title.size() < 200) {
                if (TitleSpace) Page.Title += u' ';
                TitleSpace = false;
                Page.Title += c;
            }
            return;
        }
        // Whitespace is noted, not stored: a run of blanks becomes one, and blanks at either end
        // of a block or beside a forced break vanish.
        if (c == u' ') {
            PendingSpace = true;
            return;
        }
        if (c == u'\n' && !HasText) return;  // a break before any text breaks nothing
        if (!Open) Start(BlockKind::Paragraph);
        // A blank between two runs ends the first: a link's underline or
        // a bold word does not begin with it.
        if (PendingSpace && HasText && c != u'\n' && Last != u'\n') Current.Runs.back().Text += u' ';
        PendingSpace = false;
        // "a b" with b in bold gives the runs "a " and "b"; neighbouring characters of equal style
        // and link stay in one run even across tags.
        if (Current.Runs.empty() || Current.Runs.back().Style != Style() || Current.Runs.back().Link != Link)
            Current.Runs.push_back({u"", Style(), Link});
        Current.Runs.back().Text += c;
        HasText = true;
        Last = c;
    }

    void AddAnchor(const std::string& name) {
        if (name.empty()) return;
        // An open block that has text holds the anchor; otherwise the next one.
        const size_t at = Page.Blocks.size();
        // Current is not in Blocks yet, so this is the index it will get. With three blocks stored
        // the anchor says 3, whether it sits inside the fourth or before it.
        Page.Anchors.push_back({name, at});
    }

    void OnTag(const Tag& tag) {
        const std::string& n = tag.Name;
        const bool heading = n == "h1" || n == "h2" || n == "h3";
        const bool block = heading || n == "p" || n == "li" || n == "div";
        if (!tag.Closing && (block || n == "ul" || n == "ol")) {
            if (n == "ul" || n == "ol") {
                Finish();
                if (Lists.size() < 64) Lists.push_back({n == "ol", 1});
            } else if (n == "li") {
                Start(BlockKind::ListItem);
            } else if (heading) {
                Start(n == "h1" ? BlockKind::Heading1 : n == "h2" ? BlockKind::Heading2 : BlockKind::Heading3);
            } else {
                Start(BlockKind::Paragraph);
            }
        } else if (tag.Closing && block) {
            Finish();
        } else if (tag.Closing && (n == "ul" || n == "ol")) {
            Finish();
            if (!Lists.empty()) Lists.pop_back();
        }
        // This must come after the block handling: before it, the id of a new heading would take
        // the index of the previous block, which was not yet stored.
        if (!tag.Closing) AddAnchor(tag.Id);

        // Held at 0, so a stray closing tag does not cancel the next opening one.
        if (n == "b" || n == "strong") Bold = std::max(0, Bold + (tag.Closing ? -1 : 1));
        else if (n == "i" || n == "em") Italic = std::max(0, Italic + (tag.Closing ? -1 : 1));
        else if (n == "a") Link = !tag.Closing && tag.Href.size() > 1 && tag.Href[0] == '#' ? tag.Href.substr(1) : "";
        else if (n == "br" && !tag.Closing) Append(u'\n');
        else if (n == "title") {
            InTitle = !tag.Closing;
            TitleSpace = false;
        }
        if (heading && tag.Closing) {
            Bold = 0;
            Italic = 0;
        }
    }
};

bool StartsWithText(std::string_view s, size_t i, std::string_view what) {
    return i + what.size() <= s.size() && SameText(s.substr(i, what.size()), what);
}

// Past the end of an element whose contents are not text (script, style).
size_t SkipRawText(std::string_view html, size_t i, std::string_view name) {
    while (i < html.size()) {
        const size_t lt = html.find("</", i);
        // Without a closing tag the rest of the page is dropped; other closing tags inside the
        // contents are passed over below.
        if (lt == std::string_view::npos) return html.size();
        if (StartsWithText(html, lt + 2, name)) {
            const size_t gt = html.find('>', lt);
            return gt == std::string_view::npos ? html.size() : gt + 1;
        }
        i = lt + 2;
    }
    return html.size();
}

}  // namespace

HelpPage ParseHelpPage(std::string_view html) {
    html = html.substr(0, MaxPageBytes);
    Parser p;
    size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            if (html.compare(i, 4, "<!--") == 0) {
                const size_t end = html.find("-->", i + 4);
                i = end == std::string_view::npos ? html.size() : end + 3;
                continue;
            }
            const size_t end = html.find('>', i + 1);
            if (end == std::string_view::npos) break;  // a cut tag ends the page
            const std::string_view inside = html.substr(i + 1, end - i - 1);
            i = end + 1;
            if (!inside.empty() && (inside[0] == '!' || inside[0] == '?')) continue;
            const Tag tag = ReadTag(inside);
            if (!tag.Closing && (tag.Name == "script" || tag.Name == "style")) {
                i = SkipRawText(html, i, tag.Name);
                continue;
            }
            p.OnTag(tag);
        } else if (c == '&') {
            p.Append(Displayable(TakeEntity(html, i)));
        } else if (IsSpace(c)) {
            p.Append(u' ');
            ++i;
        } else {
            char32_t code = 0;
            if (!DecodeUtf8(html, i, code)) {
                code = 0xFFFD;
                ++i;
            }
            p.Append(Displayable(code));
        }
    }
    // Stores a block still open at the end of input. It must come before the clamp below, since
    // that block may be the one an anchor points at.
    p.Finish();
    // Anchors after the last block point at it; with no blocks there are none.
    if (p.Page.Blocks.empty()) p.Page.Anchors.clear();
    // With three blocks, an anchor at 3 moves to 2. When there are no blocks, size() - 1 would
    // wrap, but the clear above leaves nothing to loop over.
    for (Anchor& a : p.Page.Anchors) a.Block = std::min(a.Block, p.Page.Blocks.size() - 1);
    return std::move(p.Page);
}

// Names must match exactly, case included, and block is written on success alone.
bool FindAnchor(const HelpPage& page, std::string_view name, size_t& block) {
    for (const Anchor& a : page.Anchors) {
        if (a.Name == name) {
            block = a.Block;
            return true;
        }
    }
    return false;
}

}  // namespace platform::help
