// The help page as the viewer holds it: blocks of styled text with their
// links and anchors, parsed from the small HTML subset our help page is
// written in. The page is a file from outside, so the parser is bounded and
// takes any bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::help {

// The most of a page that is read; the rest is ignored.
constexpr size_t MaxPageBytes = 1 << 20;
// Lists nest at most this deep; deeper ones are laid out at this depth.
constexpr int MaxListDepth = 6;
// Link targets and anchor names are cut to this many bytes.
constexpr size_t MaxNameBytes = 64;

enum class BlockKind : uint8_t { Heading1, Heading2, Heading3, Paragraph, ListItem };

enum RunStyle : uint8_t {
    StylePlain = 0,
    StyleBold = 1,
    StyleItalic = 2,
};

// Text of one style; a '\n' in it is a forced line break.
struct TextRun {
    std::u16string Text;
    uint8_t Style = StylePlain;
    std::string Link;  // the anchor a tap on it goes to (without '#'); empty for plain text
};

struct Block {
    BlockKind Kind = BlockKind::Paragraph;
    int Depth = 0;   // list items: 1 for a top-level list
    int Number = 0;  // list items of an ordered list: 1, 2, ...; 0 for a bullet
    std::vector<TextRun> Runs;
};

struct Anchor {
    std::string Name;
    size_t Block = 0;  // the block at (or after) the anchor
};

struct HelpPage {
    std::u16string Title;  // the page's <title>, whitespace collapsed
    std::vector<Block> Blocks;
    std::vector<Anchor> Anchors;  // in page order; every Block index is valid
};

// Parses headings h1-h3, paragraphs, ul/ol/li lists, br, b/strong, i/em,
// links to anchors (a href="#name") and anchors (id or name on any element),
// the character entities amp, lt, gt, quot, apos, nbsp, a few typographic
// ones and numeric ones. Other tags are ignored with their attributes;
// script and style contents and comments are skipped. Bytes that are not
// UTF-8 read as U+FFFD. Never reads outside `html`.
HelpPage ParseHelpPage(std::string_view html);

// The block of the first anchor of that name; false when there is none.
bool FindAnchor(const HelpPage& page, std::string_view name, size_t& block);

}  // namespace platform::help
