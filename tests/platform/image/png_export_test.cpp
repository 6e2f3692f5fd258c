// PNG export read back through libpng, and the program's own bitmap
// resources decoded by the drawing layer.
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "tests/support/gfx_fixture.h"
#include "platform/image/png.h"

using namespace platform;

namespace {

using PngTest = ScreenFixture;

// Decodes PNG bytes to RGB with libpng's simplified reader.
std::vector<uint8_t> ReadRgb(const std::vector<uint8_t>& png, int* w, int* h) {
    // A failed read returns an empty vector and leaves w and h as they were. The caller starts
    // them at 0, so its size checks catch the failure.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    // PNG_IMAGE_SIZE depends on the format, so the format is set first. The zero row stride passed
    // below means tightly packed rows, so pixel (x, y) starts at byte (y * w + x) * 3.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> out(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) return {};
    *w = int(image.width);
    *h = int(image.height);
    return out;
}

TEST_F(PngTest, ExportOfARectangleReadsBackPixelForPixel) {
    PixelRows rows = ColourPixels(screen);
    // Each channel follows a different formula, so swapped axes or channels show up: pixel (10,
    // 20) gets red 10, green 20, blue 30.
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) rows.Pixels[y * rows.Stride + x] = MakeColour(uint8_t(x), uint8_t(y), uint8_t(x ^ y));
    // Right and bottom are exclusive: 47 - 10 gives 37 columns and 31 - 20 gives 11 rows.
    const Rect area{10, 20, 47, 31};
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodePng(screen, &area, &bytes));
    int w = 0, h = 0;
    std::vector<uint8_t> rgb = ReadRgb(bytes, &w, &h);
    ASSERT_EQ(w, 37);
    ASSERT_EQ(h, 11);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &rgb[size_t((y * w + x) * 3)];
            Colour c = At(10 + x, 20 + y);
            ASSERT_EQ(p[0], RedOf(c));
            ASSERT_EQ(p[1], GreenOf(c));
            ASSERT_EQ(p[2], BlueOf(c));
        }
    // Starts right of the 240 columns filled above. The vector still holds the first export, so
    // finding it empty shows that a refused export clears it.
    const Rect outside{300, 0, 400, 10};
    EXPECT_FALSE(EncodePng(screen, &outside, &bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(EncodePng(nullptr, nullptr, &bytes));
}

TEST(BitmapResources, TimeIconIsMonochromeAndGlyphStripsHaveSixteenColours) {
    Bitmap* icon = LoadBitmapResource(101);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(FormatOf(icon), BitmapFormat::Mono1);
    EXPECT_EQ(BitmapWidth(icon), 21);
    EXPECT_EQ(BitmapHeight(icon), 7);
    ReleaseBitmap(icon);
    for (int id = 102; id <= 105; ++id) {
        Bitmap* strip = LoadBitmapResource(id);
        ASSERT_NE(strip, nullptr) << id;
        EXPECT_EQ(FormatOf(strip), BitmapFormat::Palette4) << id;
        EXPECT_EQ(BitmapWidth(strip), 296);
        EXPECT_EQ(BitmapHeight(strip), 16);
        ReleaseBitmap(strip);
    }
    EXPECT_EQ(LoadBitmapResource(999), nullptr);
}

}  // namespace
