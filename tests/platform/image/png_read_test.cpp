// Reading PNG pictures: a real image round-trips, damaged or oversized ones
// are refused, and the program's icons read.
#include <gtest/gtest.h>

#include <png.h>

#include <vector>

#include "platform/system/resources.h"
#include "platform/image/png_read.h"

namespace {

// Builds the input for the read tests in two passes: the first call, without a buffer, only works
// out the size, and the second writes into a vector of that size.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = width;
    png.height = height;
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This is a libpng macro that takes the addresses of png and size itself, hence no ampersands
    // here.
    EXPECT_TRUE(png_image_write_get_memory_size(png, size, 0, rgba.data(), 0, nullptr));
    std::vector<uint8_t> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

TEST(PngRead, DecodesAPngToRgba) {
    std::vector<uint8_t> rgba(16 * 16 * 4);
    // The bytes wrap modulo 256 and alpha varies as well (21 in the first pixel, 49 in the
    // second), so a reader that dropped or premultiplied alpha would fail the comparison.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> png = EncodePng(16, 16, rgba);

    platform::RgbaImage image;
    ASSERT_TRUE(platform::ReadPng(png, 1024, image));
    EXPECT_EQ(image.Width, 16);
    EXPECT_EQ(image.Height, 16);
    EXPECT_EQ(image.Pixels, rgba);

    platform::RgbaImage refused;
    // Half the file still begins with a valid PNG signature, so the refusal has to come from the
    // missing remainder.
    std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    EXPECT_FALSE(platform::ReadPng(cut, 1024, refused));
    EXPECT_FALSE(platform::ReadPng({}, 1024, refused));
    std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(platform::ReadPng(text, 1024, refused));
    EXPECT_EQ(refused.Width, 0);
}

TEST(PngRead, TheProgramsIconDecodes) {
    platform::RgbaImage icon;
    ASSERT_TRUE(platform::ReadPng(platform::FindResource("PNG", 100), 1024, icon));
    EXPECT_EQ(icon.Width, 64) << "large enough for a task switcher, not the 16-pixel one";
    EXPECT_EQ(icon.Width, icon.Height);
}

TEST(PngRead, RefusesAnImageTooLargeForAnIcon) {
    // 2000 pixels in all, fewer than the 4096 of the 64 by 64 icon that passes under the same
    // 1024, so the limit applies to a side and not to the area.
    std::vector<uint8_t> rgba(2000 * 1 * 4, 0xFF);
    platform::RgbaImage image;
    EXPECT_FALSE(platform::ReadPng(EncodePng(2000, 1, rgba), 1024, image));
}

}  // namespace
