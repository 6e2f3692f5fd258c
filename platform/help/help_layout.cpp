// Wrapping the help page's blocks into lines of pieces, word by word.
#include "platform/help/help_layout.h"

#include <algorithm>

#include "platform/draw/gfx_context.h"

namespace platform::help {
namespace {

// Turns parsed blocks into positioned lines for drawing and hit testing. LayOutHelpPage makes one
// context for measuring and passes a running top through LayOutBlock, block after block; each
// block feeds its words to a LineBuilder, which appends closed lines to the shared LaidPage. X
// counts from the left of the text and Top from the top of the page, without scroll or margins.
// LinkAt searches by Top and needs the ascending order this pass gives the lines.
constexpr int ListIndent = 14;     // per level of a list
constexpr int LineGap = 1;         // between two lines of a block
constexpr int GapBeforeHeading = 8;
constexpr int GapAfterHeading = 3;
constexpr int GapAfterParagraph = 6;
constexpr int GapAfterItem = 3;

struct Measure {
    DrawContext* Dc = nullptr;
    int Width(Font* font, std::u16string_view text) const {
        SelectFont(Dc, font);
        return TextExtent(Dc, text).Width;
    }
};

Font* BlockFont(const HelpFonts& fonts, BlockKind kind) {
    switch (kind) {
    case BlockKind::Heading1: return fonts.Heading1;
    case BlockKind::Heading2: return fonts.Heading2;
    case BlockKind::Heading3: return fonts.Heading3;
    default: return fonts.Text;
    }
}

// Line is the open line and X the pen where the next word goes. Width is the right limit measured
// from the same origin as X, not the room left after Indent. LayOutBlock fills the fields by
// position, so their order matters.
struct LineBuilder {
    const Measure& M;
    LaidPage& Out;
    int Width;
    int Indent;
    Font* BaseFont;
    LaidLine Line;
    int X = 0;

    void Begin(int top) {
        Line = LaidLine{};
        Line.Top = top;
        X = Indent;
    }

    // Closes the line; answers the top of the next one.
    int End() {
        int ascent = 0, descent = 0;
        // The largest ascent and the largest descent are taken separately because pieces share a
        // baseline: 12+3 beside 10+5 makes a line of 17, not 15.
        for (const LaidPiece& piece : Line.Pieces) {
            const TextMetrics m = FontMetrics(piece.Face);
            ascent = std::max(ascent, m.Ascent);
            descent = std::max(descent, m.Descent);
        }
        // Two breaks in a row leave a line without pieces; it takes the base font's height so that
        // it shows as a blank line.
        if (Line.Pieces.empty()) {
            const TextMetrics m = FontMetrics(BaseFont);
            ascent = m.Ascent;
            descent = m.Descent;
        }
        Line.Ascent = ascent;
        Line.Height = ascent + descent;
        const int next = Line.Top + Line.Height + LineGap;
        Out.Lines.push_back(std::move(Line));
        Begin(next);
        return next;
    }

    // Places a word; `space` when a blank comes before it.
    void Word(std::u16string_view word, bool space, Font* face, Colour ink, int link) {
        int spaceWidth = space && X > Indent ? M.Width(face, u" ") : 0;
        int width = M.Width(face, word);
        // With Width 100, X 80 and a blank of 4, a word of 16 still fits exactly and one of 17
        // wraps. Testing X against Indent keeps an empty line from being closed.
        if (X > Indent && X + spaceWidth + width > Width) {
            End();
            spaceWidth = 0;
        }
        // A word wider than a whole line goes in pieces that fit, cut in
        // one pass over its characters.
        if (X + width > Width) {
            size_t start = 0;
            int used = 0;
            for (size_t i = 0; i < word.size(); ++i) {
                const int advance = M.Width(face, word.substr(i, 1));
                // "i > start" puts at least one character on each line, so the cut moves on even
                // when the width is below one character. With Width 50, X 0 and advances of 12,
                // the fifth character would reach 60, so four are placed.
                if (i > start && X + used + advance > Width) {
                    Place(word.substr(start, i - start), 0, used, face, ink, link);
                    End();
                    start = i;
                    used = 0;
                }
                used += advance;
            }
            word = word.substr(start);
            width = used;
            spaceWidth = 0;
        }
        Place(word, spaceWidth, width, face, ink, link);
    }

    // Words that match the last piece in face, ink and link join it. Otherwise a new piece starts
    // after the blank, so the blank before a link is not part of the link's hit area.
    void Place(std::u16string_view word, int spaceWidth, int width, Font* face, Colour ink, int link) {
        if (!Line.Pieces.empty()) {
            LaidPiece& last = Line.Pieces.back();
            if (last.Face == face && last.Ink == ink && last.Link == link) {
                if (spaceWidth > 0) last.Text += u' ';
                last.Text += word;
                X += spaceWidth + width;
                return;
            }
        }
        Line.Pieces.push_back({X + spaceWidth, std::u16string(word), face, ink, link});
        X += spaceWidth + width;
    }
};

int LinkIndex(LaidPage& out, const std::string& link) {
    if (link.empty()) return -1;
    for (size_t i = 0; i < out.Links.size(); ++i)
        if (out.Links[i] == link) return static_cast<int>(i);
    out.Links.push_back(link);
    return static_cast<int>(out.Links.size() - 1);
}

// Lays one block from `top`; answers the top after it.
int LayOutBlock(const Block& block, const HelpFonts& fonts, const Measure& m, int width, int top, LaidPage& out) {
    const bool heading = block.Kind == BlockKind::Heading1 || block.Kind == BlockKind::Heading2 ||
                         block.Kind == BlockKind::Heading3;
    if (heading && top > 0) top += GapBeforeHeading;
    const int indent = block.Kind == BlockKind::ListItem ? ListIndent * block.Depth : 0;
    Font* base = BlockFont(fonts, block.Kind);
    LineBuilder b{m, out, width, indent, base, {}, 0};
    b.Begin(top);
    const size_t firstLine = out.Lines.size();
    // One entry per block in page order, so an anchor's Block index works here directly; taken
    // after the heading gap, it equals the first line's Top.
    out.BlockTops.push_back(top);
    if (block.Kind == BlockKind::ListItem) {
        if (block.Number > 0) {
            const std::u16string number = [&] {
                std::u16string s;
                for (char c : std::to_string(block.Number)) s += static_cast<char16_t>(c);
                return s + u".";
            }();
            b.Line.Marker = number;
            // Right-aligned to end 4 pixels before the text. At indent 14 a number 12 wide would
            // start at -2, so it is held at 0; -1 stands for no marker.
            b.Line.MarkerX = std::max(0, indent - 4 - m.Width(fonts.Text, number));
        } else {
            b.Line.MarkerX = indent - 9;
        }
    }
    bool space = false;
    for (const TextRun& run : block.Runs) {
        Font* face = heading ? base : (run.Style & StyleBold) != 0 ? fonts.Bold : fonts.Text;
        const int link = LinkIndex(out, run.Link);
        const Colour ink = link >= 0                       ? HelpLinkColour
                           : heading                       ? HelpHeadingColour
                           : (run.Style & StyleItalic) != 0 ? HelpItalicColour
                                                            : HelpTextColour;
        const std::u16string_view text = run.Text;
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == u' ') {
                space = true;
                ++i;
                continue;
            }
            if (text[i] == u'\n') {
                b.End();
                space = false;
                ++i;
                continue;
            }
            size_t end = i;
            while (end < text.size() && text[end] != u' ' && text[end] != u'\n') ++end;
            b.Word(text.substr(i, end - i), space, face, ink, link);
            space = false;
            i = end;
        }
    }
    // A block ending in a break has an empty line open; it is dropped rather than closed, so "a\n"
    // takes one line. A block that has no lines yet is closed even when empty, and so still gets
    // one.
    int next = b.Line.Pieces.empty() && out.Lines.size() > firstLine ? b.Line.Top : b.End();
    next += heading ? GapAfterHeading : block.Kind == BlockKind::ListItem ? GapAfterItem : GapAfterParagraph;
    return next;
}

}  // namespace

HelpFonts ChooseHelpFonts() {
    HelpFonts fonts;
    fonts.Text = StockFont(StockFontKind::Ui);
    fonts.Bold = StockFont(StockFontKind::UiBold);
    FontSpec spec;
    spec.Weight = 700;
    spec.Height = 17;
    fonts.Heading1 = CreateFont(spec);
    spec.Height = 16;
    fonts.Heading2 = CreateFont(spec);
    fonts.Heading3 = fonts.Bold;
    return fonts;
}

LaidPage LayOutHelpPage(const HelpPage& page, const HelpFonts& fonts, int width) {
    LaidPage out;
    Measure m{CreateCompatibleContext(nullptr)};
    if (m.Dc == nullptr || fonts.Text == nullptr) {
        if (m.Dc != nullptr) ReleaseContext(m.Dc);
        // Each block still gets a top, so indexing BlockTops by block holds even when nothing
        // could be laid out.
        out.BlockTops.assign(page.Blocks.size(), 0);
        return out;
    }
    int top = 0;
    for (const Block& block : page.Blocks) top = LayOutBlock(block, fonts, m, width, top, out);
    out.Height = top;
    ReleaseContext(m.Dc);
    return out;
}

int PieceWidth(const LaidPiece& piece) {
    DrawContext* dc = CreateCompatibleContext(nullptr);
    if (dc == nullptr) return 0;
    SelectFont(dc, piece.Face);
    const int width = TextExtent(dc, piece.Text).Width;
    ReleaseContext(dc);
    return width;
}

int LinkAt(const LaidPage& laid, Point p) {
    // Lines are in page order: find the one holding the row.
    auto it = std::upper_bound(laid.Lines.begin(), laid.Lines.end(), p.Y,
                               [](int y, const LaidLine& line) { return y < line.Top; });
    if (it == laid.Lines.begin()) return -1;
    const LaidLine& line = *(it - 1);
    // The gap row counts as part of the line above it: a line at 20 of height 15 takes rows 20 to
    // 35. Wider gaps between blocks hit nothing.
    if (p.Y >= line.Top + line.Height + LineGap) return -1;
    for (const LaidPiece& piece : line.Pieces)
        if (piece.Link >= 0 && p.X >= piece.X && p.X < piece.X + PieceWidth(piece)) return piece.Link;
    return -1;
}

}  // namespace platform::help
