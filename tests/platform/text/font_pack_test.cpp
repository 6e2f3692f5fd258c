// The web page's packed fonts: every crisp font of the build packs to an
// eighth of its atlas and unpacks to its exact bytes; a smooth font or a
// damaged packed font is refused; a font cut to a few glyphs keeps their
// pixels and blanks the others'.
#include "platform/text/font_pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/system/resources.h"
#include "platform/text/font_format.h"

namespace {

using namespace platform;

std::vector<uint8_t> FontBytes(int id) {
    const std::span<const uint8_t> bytes = FindResource("FONT", id);
    return {bytes.begin(), bytes.end()};
}

// Width and height of the atlas, from the header's fixed place.
size_t AtlasBytesPacked(const std::vector<uint8_t>& font) {
    const size_t width = size_t(font[60] | (font[61] << 8));
    const size_t height = size_t(font[62] | (font[63] << 8));
    return (width + 7) / 8 * height;
}

constexpr size_t Preamble = 64 + 192 * 16;  // header and glyph records

TEST(FontPack, CrispFontsRoundTripAtOneBitAPixel) {
    for (int id : {3, 4, 5, 6, 7}) {
        SCOPED_TRACE(id);
        const std::vector<uint8_t> baked = FontBytes(id);
        ASSERT_GT(baked.size(), Preamble);
        const std::vector<uint8_t> packed = font_pack::PackFont(baked);
        ASSERT_TRUE(font_pack::IsPacked(packed));
        EXPECT_EQ(packed.size(), Preamble + AtlasBytesPacked(baked));
        EXPECT_EQ(font_pack::UnpackFont(packed), baked);
    }
}

TEST(FontPack, RefusesSmoothFontsAndDamage) {
    EXPECT_TRUE(font_pack::PackFont(FontBytes(1)).empty()) << "grey coverage cannot go as bits";
    const std::vector<uint8_t> packed = font_pack::PackFont(FontBytes(3));
    ASSERT_FALSE(packed.empty());
    EXPECT_FALSE(font_pack::IsPacked(FontBytes(3)));
    // A byte short, a byte long, a header whose atlas is larger than the bits.
    std::vector<uint8_t> cases[3] = {packed, packed, packed};
    cases[0].pop_back();
    cases[1].push_back(0);
    cases[2][62] = uint8_t(cases[2][62] + 1);
    for (const std::vector<uint8_t>& damaged : cases) EXPECT_TRUE(font_pack::UnpackFont(damaged).empty());
    EXPECT_TRUE(font_pack::UnpackFont({}).empty());
    EXPECT_TRUE(font_pack::PackFont({}).empty());
}

// The sum of a glyph's coverage in an atlas.
long Ink(const std::vector<uint8_t>& font, char16_t code) {
    const font_format::Glyph g = font_format::ReadGlyph(font, font_format::GlyphIndexOf(code));
    const size_t width = size_t(font[60] | (font[61] << 8));
    long sum = 0;
    for (int y = g.AtlasY; y < g.AtlasY + g.Height; ++y)
        for (int x = g.AtlasX; x < g.AtlasX + g.Width; ++x) sum += font[Preamble + size_t(y) * width + size_t(x)];
    return sum;
}

TEST(FontPack, KeptGlyphsKeepTheirPixelsAndTheRestGoBlank) {
    const std::vector<uint8_t> whole = FontBytes(1);
    std::vector<uint8_t> cut = whole;
    ASSERT_TRUE(font_pack::KeepOnlyGlyphs(cut, u"Au7"));
    ASSERT_EQ(cut.size(), whole.size());
    EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + Preamble, cut.begin())) << "metrics and glyph records stay";
    for (char16_t kept : {u'A', u'u', u'7'}) {
        EXPECT_GT(Ink(whole, kept), 0);
        EXPECT_EQ(Ink(cut, kept), Ink(whole, kept));
    }
    for (char16_t dropped : {u'B', u'a', u'8', char16_t(0xE9)}) {
        EXPECT_GT(Ink(whole, dropped), 0);
        EXPECT_EQ(Ink(cut, dropped), 0);
    }
    std::vector<uint8_t> damaged(whole.begin(), whole.begin() + 100);
    EXPECT_FALSE(font_pack::KeepOnlyGlyphs(damaged, u"A"));
}

}  // namespace
