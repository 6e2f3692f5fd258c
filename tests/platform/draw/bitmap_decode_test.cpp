// BMP decoding (1, 4 and 8 bits, either row order, with and without the file
// header), damaged data, and palette and monochrome bitmaps copied to colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/gfx_fixture.h"

using namespace platform;

namespace {

// The low byte goes first, so 2835 (0x0B13) is stored as 13 0B 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

// A BMP of `index(x, y)` pixels; rows padded to 4 bytes.
template <typename IndexFn>
std::vector<uint8_t> MakeBmp(int w, int h, int bpp, bool topDown, bool fileHeader,
                             const std::vector<Colour>& palette, IndexFn index) {
    std::vector<uint8_t> b;
    // Rounds a row's bits up to whole 32-bit words: 13 pixels at 4 bits make 52 bits, (52 + 31) /
    // 32 gives 2 words, so the row takes 8 bytes.
    size_t rowBytes = ((size_t(w) * size_t(bpp) + 31) / 32) * 4;
    uint32_t bitsAt = uint32_t((fileHeader ? 14 : 0) + 40 + palette.size() * 4);
    if (fileHeader) {
        b.push_back('B');
        b.push_back('M');
        Put32(b, uint32_t(bitsAt + rowBytes * size_t(h)));
        Put32(b, 0);
        Put32(b, bitsAt);
    }
    Put32(b, 40);
    Put32(b, uint32_t(w));
    // A negative height marks rows stored from the top; the cast keeps its two's complement bits.
    Put32(b, uint32_t(topDown ? -h : h));
    Put16(b, 1);
    Put16(b, uint16_t(bpp));
    Put32(b, 0);
    Put32(b, uint32_t(rowBytes * size_t(h)));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, uint32_t(palette.size()));
    Put32(b, 0);
    for (Colour c : palette) {
        b.push_back(BlueOf(c));
        b.push_back(GreenOf(c));
        b.push_back(RedOf(c));
        b.push_back(0);
    }
    for (int r = 0; r < h; ++r) {
        // The pattern's y counts from the top in both row orders. Stored bottom-up with h = 5, row
        // 0 holds y 4.
        int y = topDown ? r : h - 1 - r;
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < w; ++x) {
            int v = index(x, y);
            // Leftmost pixels sit in the highest bits: x = 10 lands in byte 1, bit 5. The OR
            // relies on the zeroed row and on v fitting the bit depth, or neighbouring pixels
            // would be spoilt.
            if (bpp == 1) row[size_t(x / 8)] |= uint8_t(v << (7 - x % 8));
            if (bpp == 4) row[size_t(x / 2)] |= uint8_t(v << (x % 2 ? 0 : 4));
            if (bpp == 8) row[size_t(x)] = uint8_t(v);
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// Stays within 0 to 15, so it can index a 16-entry palette. Moving down a row adds 2, so an image
// decoded upside down would not match.
int Checker(int x, int y) { return (x + 2 * y) % 16; }

TEST(BitmapDecode, PaletteBitmapsInEitherRowOrderAndHeaderForm) {
    std::vector<Colour> palette;
    for (int i = 0; i < 16; ++i) palette.push_back(MakeColour(uint8_t(i * 16), uint8_t(255 - i), uint8_t(i)));
    for (int bpp : {4, 8}) {
        for (bool topDown : {false, true}) {
            for (bool fileHeader : {false, true}) {
                std::vector<uint8_t> bytes = MakeBmp(13, 5, bpp, topDown, fileHeader, palette, Checker);
                Bitmap* b = DecodeBitmap(bytes);
                ASSERT_NE(b, nullptr) << bpp << topDown << fileHeader;
                EXPECT_EQ(BitmapWidth(b), 13);
                EXPECT_EQ(BitmapHeight(b), 5);
                for (int y = 0; y < 5; ++y)
                    for (int x = 0; x < 13; ++x)
                        ASSERT_EQ(BitmapPixel(b, x, y), palette[size_t(Checker(x, y))])
                            << bpp << topDown << fileHeader << " " << x << "," << y;
                ReleaseBitmap(b);
            }
        }
    }
}

TEST(BitmapDecode, DamagedOrUnsupportedDataIsRefused) {
    std::vector<Colour> palette(2, 0);
    std::vector<uint8_t> good = MakeBmp(21, 7, 1, false, true, palette, [](int, int) { return 1; });
    Bitmap* decoded = DecodeBitmap(good);
    ASSERT_NE(decoded, nullptr);
    ReleaseBitmap(decoded);
    // The file is 90 bytes: 62 of headers and palette, then 7 rows of 4. The cuts leave nothing,
    // part of the file header, one byte less than both headers, and all but the last pixel byte.
    for (size_t cut : {size_t(0), size_t(10), size_t(53), good.size() - 1}) {
        std::vector<uint8_t> shorter(good.begin(), good.begin() + long(cut));
        EXPECT_EQ(DecodeBitmap(shorter), nullptr) << cut;
    }
    std::vector<uint8_t> bad = good;
    bad[14 + 14] = 3;  // 3 bits per pixel
    EXPECT_EQ(DecodeBitmap(bad), nullptr);
    bad = good;
    bad[14 + 16] = 1;  // run-length compressed
    EXPECT_EQ(DecodeBitmap(bad), nullptr);
    bad = good;
    bad[14 + 32] = 200;  // more palette entries than 1 bit can index
    EXPECT_EQ(DecodeBitmap(bad), nullptr);
    bad = good;
    // This is the top byte of the little-endian width, turning 21 into 0x7F000015, far more than
    // the data could hold.
    bad[14 + 7] = 0x7F;  // an absurd width
    EXPECT_EQ(DecodeBitmap(bad), nullptr);
}

using MonoCopyTest = ScreenFixture;

TEST_F(MonoCopyTest, InkTakesTheTextColourAndTheRestTheBackground) {
    // The time icon's shape: 21 by 7, ink (bit 0) where the pattern says.
    auto ink = [](int x, int y) { return (x * 3 + y) % 5 == 0; };
    // Index 0 is ink, so the lambda turns a true pattern into 0.
    std::vector<uint8_t> bytes =
        MakeBmp(21, 7, 1, false, false, {0x000000, 0xFFFFFF}, [&](int x, int y) { return ink(x, y) ? 0 : 1; });
    Bitmap* icon = DecodeBitmap(bytes);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(FormatOf(icon), BitmapFormat::Mono1);
    DrawContext* mem = CreateCompatibleContext(dc);
    Bitmap* previous = SelectBitmap(mem, icon);
    // The colours belong to the target of the copy, not to mem. Green ink differs from the
    // bitmap's own black and white palette, which shows where the colour came from.
    SetTextColour(dc, 0x33FF33);
    SetBackgroundColour(dc, 0x000000);
    ASSERT_TRUE(CopyBlock(dc, 218, 2, 21, 7, mem, 0, 0));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 21; ++x) ASSERT_EQ(At(218 + x, 2 + y), ink(x, y) ? 0x33FF33u : 0x000000u) << x << "," << y;
    // The copy covers columns 218 to 238, so these are the neighbours on either side; 239 is the
    // screen's last column.
    EXPECT_EQ(At(217, 2), Paper);
    EXPECT_EQ(At(239, 2), Paper);
    // The icon leaves the memory context before either of them is released.
    SelectBitmap(mem, previous);
    ReleaseContext(mem);
    ReleaseBitmap(icon);
}

}  // namespace
