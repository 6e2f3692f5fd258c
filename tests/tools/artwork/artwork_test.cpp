// The artwork resources as the build draws them: the glyph strips' format,
// palette and ink, the time icon's pixels, the window icon's size, and the
// icon of builds without libpng showing the PNG's pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <vector>

#include "platform/image/icon_image.h"
#include "platform/draw/bitmap.h"
#include "platform/geometry/geometry.h"
#include "platform/system/resources.h"
#include "ui/tile_glyphs.h"

namespace {

// Checks the built artwork against sizes, colours and shapes written out in the tests. ReadBmp
// unpacks a BITMAP resource into a palette and one palette index per pixel, reading the header's
// little-endian fields through Le32, and the glyph strip and time icon tests work on those
// indices. A resource it can't read comes back with no pixels, so each test asserts the dimensions
// or the pixel count before it indexes. The program icon tests look at the PNG header bytes
// directly, or compare two images decoded by DecodeIconImage.
uint32_t Le32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// The fields of a paletted, uncompressed, bottom-up BMP that the checks need.
struct PalettedBmp {
    int Width = 0, Height = 0, Bits = 0;
    std::vector<uint32_t> Palette;  // 0xRRGGBB
    std::vector<uint8_t> Index;     // rows top to bottom
};

PalettedBmp ReadBmp(int id) {
    std::span<const uint8_t> b = platform::FindResource("BITMAP", id);
    PalettedBmp bmp;
    // 54 bytes are the 14-byte file header and the 40-byte info header, after which the palette is
    // read.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return bmp;
    bmp.Width = int(Le32(b, 18));
    bmp.Height = int(Le32(b, 22));
    bmp.Bits = b[28] | b[29] << 8;
    const uint32_t colours = Le32(b, 46);
    for (uint32_t i = 0; i < colours; ++i) {
        const size_t at = 54 + 4 * i;
        // An entry is stored as blue, green, red and a spare byte, so the bytes are turned round
        // to give 0xRRGGBB.
        bmp.Palette.push_back(uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 1]) << 8 | b[at]);
    }
    const size_t data = Le32(b, 10);
    // Rows are padded to a multiple of 4 bytes: 296 pixels at 4 bits are 1184 bits, or 148 bytes,
    // and 21 pixels at 1 bit still take 4.
    const size_t stride = size_t((bmp.Width * bmp.Bits + 31) / 32) * 4;
    if (b.size() < data + stride * size_t(bmp.Height)) return PalettedBmp{};
    // Holds for depths of 1, 2, 4 or 8 bits, where whole pixels share a byte.
    const int per_byte = 8 / bmp.Bits;
    for (int y = 0; y < bmp.Height; ++y)
        for (int x = 0; x < bmp.Width; ++x) {
            // The file stores the bottom row first, so in a strip 16 high the top row is read from
            // stored row 15.
            const uint8_t byte = b[data + stride * size_t(bmp.Height - 1 - y) + size_t(x / per_byte)];
            // The leftmost pixel lies in the highest bits: at 4 bits, x 0 shifts by 4 and x 1 by
            // 0; at 1 bit, x 0 shifts by 7.
            const int shift = 8 - bmp.Bits * (x % per_byte + 1);
            bmp.Index.push_back(uint8_t((byte >> shift) & ((1 << bmp.Bits) - 1)));
        }
    return bmp;
}

int Channel(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }

// Both colours are 0xRRGGBB, as in PalettedBmp's palette.
struct StripCase {
    int Id;
    uint32_t Background, Ink;
};

class GlyphStrip : public testing::TestWithParam<StripCase> {};

TEST_P(GlyphStrip, IsSixteenEvenBlendsFromBackgroundToInk) {
    const StripCase c = GetParam();
    const PalettedBmp bmp = ReadBmp(c.Id);
    ASSERT_EQ(bmp.Width, 296);
    ASSERT_EQ(bmp.Height, 16);
    ASSERT_EQ(bmp.Bits, 4);
    ASSERT_EQ(bmp.Palette.size(), 16u);
    EXPECT_EQ(bmp.Palette[0], c.Background);
    EXPECT_EQ(bmp.Palette[15], c.Ink);
    for (int i = 1; i < 15; ++i)
        for (int shift : {0, 8, 16}) {
            // For strip 102, red at entry 5 is (229 * 10 + 0 * 5) / 15 = 152, cut down from
            // 152.67; the tolerance of 1 also accepts a palette rounded to 153.
            const int want = (Channel(c.Background, shift) * (15 - i) + Channel(c.Ink, shift) * i) / 15;
            EXPECT_NEAR(Channel(bmp.Palette[size_t(i)], shift), want, 1) << "entry " << i;
        }
}

// The raised strips are 102 (light) and 104 (dark), the selected ones 103 and 105. Each selected
// strip's ink is the background colour of its raised partner.
INSTANTIATE_TEST_SUITE_P(AllFour, GlyphStrip,
                         testing::Values(StripCase{102, 0xE5D1A9, 0x000000}, StripCase{103, 0x6A614F, 0xE5D1A9},
                                         StripCase{104, 0xEECC77, 0x000000}, StripCase{105, 0x666633, 0xEECC77}));

// Index 0 is bare background and a higher index lies nearer the ink, so comparing indices compares
// how heavily a pixel is inked, whatever the colours. Light and dark must match exactly, while a
// selected pixel may be heavier than its raised one but not lighter.
TEST(GlyphStrips, InkTheSamePixelsAndSelectedOnesLeanTowardTheInk) {
    const PalettedBmp light_raised = ReadBmp(102), light_selected = ReadBmp(103);
    const PalettedBmp dark_raised = ReadBmp(104), dark_selected = ReadBmp(105);
    ASSERT_EQ(light_raised.Index.size(), size_t(296 * 16));
    for (const PalettedBmp* other : {&light_selected, &dark_raised, &dark_selected})
        ASSERT_EQ(other->Index.size(), light_raised.Index.size());
    int leaning = 0;
    for (size_t i = 0; i < light_raised.Index.size(); ++i) {
        const bool inked = light_raised.Index[i] != 0;
        EXPECT_EQ(light_selected.Index[i] != 0, inked) << "pixel " << i;
        EXPECT_EQ(dark_raised.Index[i], light_raised.Index[i]) << "pixel " << i;
        EXPECT_EQ(dark_selected.Index[i], light_selected.Index[i]) << "pixel " << i;
        EXPECT_GE(light_selected.Index[i], light_raised.Index[i]) << "pixel " << i;
        leaning += light_selected.Index[i] > light_raised.Index[i];
    }
    // Without this, selected strips identical to the raised ones would pass.
    EXPECT_GT(leaning, 0);
}

TEST(GlyphStrips, EachGlyphIsACapitalThirteenRowsHighInItsOwnColumns) {
    const PalettedBmp strip = ReadBmp(102);
    ASSERT_EQ(strip.Index.size(), size_t(296 * 16));
    auto inked = [&](int x, int y) { return strip.Index[size_t(y * 296 + x)] != 0; };
    for (int k = 0; k < 26; ++k) {
        bool top = false, bottom = false;
        // Starting values outside the strip, which the first inked pixel replaces. A blank glyph
        // keeps them, giving an ink width of -296, and so fails the side bearing check as well.
        int first = 296, last = -1;
        // A glyph's columns run up to, but not including, the next glyph's bound, so the last
        // glyph needs a 27th entry.
        for (int x = GlyphBounds[size_t(k)]; x < GlyphBounds[size_t(k) + 1]; ++x) {
            top |= inked(x, 0);
            bottom |= inked(x, 12);
            for (int y = 0; y < 13; ++y)
                if (inked(x, y)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            for (int y = 13; y < 16; ++y) EXPECT_FALSE(inked(x, y)) << char('A' + k) << " below row 12";
        }
        EXPECT_TRUE(top && bottom) << char('A' + k) << " does not span rows 0..12";
        // The ink fills its cell but for the font's side bearings.
        EXPECT_LE(GlyphWidth(k) - (last - first + 1), 4) << char('A' + k);
    }
}

// Ink is index 0 here, the reverse of the glyph strips, where 0 is the background.
TEST(TimeIcon, SpellsTimeInOneBitInkZero) {
    const char* rows[7] = {
        "XXXXX..X..X...X..XXXX", "..X....X..XX.XX..X...", "..X....X..X.X.X..X...", "..X....X..X...X..XXXX",
        "..X....X..X...X..X...", "..X....X..X...X..X...", "..X....X..X...X..XXXX",
    };
    const PalettedBmp icon = ReadBmp(101);
    ASSERT_EQ(icon.Width, 21);
    ASSERT_EQ(icon.Height, 7);
    ASSERT_EQ(icon.Bits, 1);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 21; ++x)
            EXPECT_EQ(icon.Index[size_t(y * 21 + x)], rows[y][x] == 'X' ? 0 : 1) << x << "," << y;
}

// The program icon as the About box shows it is 16 pixels; the desktop's
// window manager gets the 64-pixel size.
TEST(ProgramIcon, IsA16PixelPngAndTheWindowsA64PixelOne) {
    const std::pair<const char*, uint32_t> icons[] = {{"ICON", 16}, {"PNG", 64}};
    for (const auto& [type, side] : icons) {
        std::span<const uint8_t> png = platform::FindResource(type, 100);
        // The checks below read up to byte 23, so a shorter resource must stop the test here.
        ASSERT_GT(png.size(), 24u) << type;
        EXPECT_EQ(png[1], 'P');
        EXPECT_EQ(png[2], 'N');
        EXPECT_EQ(png[3], 'G');
        // PNG stores its numbers high byte first, so Le32 would not do.
        auto be32 = [&](size_t at) { return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3]; };
        EXPECT_EQ(be32(16), side) << type;  // IHDR width
        EXPECT_EQ(be32(20), side) << type;  // and height
    }
}

// The web page reads no PNG: its icon resource is the BMP the artwork tool
// laid on white, which must show what the PNG shows laid on the About box's
// white ground by the program.
TEST(ProgramIcon, LaidOnWhiteAsABmpShowsThePngsPixels) {
    // Read from the build tree, so the artwork must have been built before this test runs.
    std::ifstream file(TESSALOOM_BINARY_DIR "/tools/artwork/art/tessaloom_16_laid.bmp", std::ios::binary);
    const std::vector<uint8_t> bmp{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const platform::Colour white = platform::ColourFromHex(0xFFFFFF);
    platform::Bitmap* laid = platform::DecodeIconImage(bmp, white);
    // Decoded over the same white as the BMP, so that see-through pixels come out comparable.
    platform::Bitmap* png = platform::DecodeIconImage(platform::FindResource("ICON", 100), white);
    ASSERT_NE(laid, nullptr);
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(platform::BitmapWidth(laid), 16);
    ASSERT_EQ(platform::BitmapHeight(laid), 16);
    std::set<platform::Colour> colours;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const platform::Colour c = platform::BitmapPixel(png, x, y);
            EXPECT_EQ(platform::BitmapPixel(laid, x, y), c) << x << "," << y;
            // Gathered because two blank images would also agree pixel for pixel.
            colours.insert(c);
        }
    }
    EXPECT_GT(colours.size(), 4u);  // a drawn tile, not a plain square
    platform::ReleaseBitmap(laid);
    platform::ReleaseBitmap(png);
}

}  // namespace
