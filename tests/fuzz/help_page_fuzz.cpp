// Fuzz target: any bytes as the help page. It is parsed and laid out at the
// screen's width; the anchors must name blocks that exist, lists stay within
// their depth, and every line fits the width and follows the one before.
#include "fuzz_targets.h"

#include <string_view>

#include "platform/help/help_layout.h"
#include "platform/help/help_page.h"

using namespace platform::help;

void FuzzHelpPage(const uint8_t* data, size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const HelpPage page = ParseHelpPage(html);
    for (const Anchor& anchor : page.Anchors) {
        FuzzCheck(anchor.Block < page.Blocks.size(), "an anchor names a block that exists");
        FuzzCheck(anchor.Name.size() <= MaxNameBytes, "anchor names are cut");
    }
    for (const Block& block : page.Blocks) {
        FuzzCheck(!block.Runs.empty(), "a block has text");
        FuzzCheck(block.Kind != BlockKind::ListItem || (block.Depth >= 1 && block.Depth <= MaxListDepth),
                  "a list item's depth is within the limit");
        for (const TextRun& run : block.Runs) FuzzCheck(run.Link.size() <= MaxNameBytes, "link targets are cut");
    }

    constexpr int Width = 222;  // the viewer's text width on the device screen
    const LaidPage laid = LayOutHelpPage(page, ChooseHelpFonts(), Width);
    FuzzCheck(laid.BlockTops.size() == page.Blocks.size(), "every block has its place");
    int top = 0;
    for (const LaidLine& line : laid.Lines) {
        FuzzCheck(line.Top >= top, "lines go down the page");
        FuzzCheck(line.Top + line.Height <= laid.Height, "lines lie within the page");
        top = line.Top;
        for (const LaidPiece& piece : line.Pieces) {
            FuzzCheck(piece.X >= 0, "a piece starts inside the line");
            // A single character never needs more than a line.
            FuzzCheck(piece.Text.size() == 1 || piece.X + PieceWidth(piece) <= Width, "a piece fits the width");
            FuzzCheck(piece.Link < static_cast<int>(laid.Links.size()), "a piece's link exists");
        }
    }
}
