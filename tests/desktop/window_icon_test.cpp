// Decoding the icon PNG: a real image round-trips, damaged bytes are refused.
#include <gtest/gtest.h>

#include <png.h>

#include <vector>

#include "platform/system/resources.h"
#include "platform/sdl/window_icon.h"

namespace {

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = width;
    png.height = height;
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call only measures; the second fills a buffer of that size and sets size to the
    // bytes written, so the vector is trimmed to it. A row stride of 0 means tightly packed rows.
    EXPECT_TRUE(png_image_write_get_memory_size(png, size, 0, rgba.data(), 0, nullptr));
    std::vector<uint8_t> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

TEST(WindowIcon, DecodesAPngToRgba) {
    std::vector<uint8_t> rgba(16 * 16 * 4);
    // Neighbouring bytes differ (0, 7, 14, 21 for the first pixel), so swapped channels or altered
    // alpha would fail the comparison.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> png = EncodePng(16, 16, rgba);

    platform::sdl::RgbaImage image;
    ASSERT_TRUE(platform::sdl::DecodePng(png, image));
    EXPECT_EQ(image.Width, 16);
    EXPECT_EQ(image.Height, 16);
    EXPECT_EQ(image.Pixels, rgba);

    platform::sdl::RgbaImage refused;
    std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    EXPECT_FALSE(platform::sdl::DecodePng(cut, refused));
    EXPECT_FALSE(platform::sdl::DecodePng({}, refused));
    std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(platform::sdl::DecodePng(text, refused));
    // The same image went through all three refusals, so a decode that fails must not leave a
    // width behind.
    EXPECT_EQ(refused.Width, 0);
}

TEST(WindowIcon, TheProgramsIconDecodes) {
    platform::sdl::RgbaImage icon;
    ASSERT_TRUE(platform::sdl::DecodePng(platform::FindResource("PNG", 100), icon));
    EXPECT_EQ(icon.Width, 64) << "large enough for a task switcher, not the 16-pixel one";
    EXPECT_EQ(icon.Width, icon.Height);
}

TEST(WindowIcon, RefusesAnImageTooLargeForAnIcon) {
    // The PNG is valid and has 2000 pixels, fewer than the 4096 of the 64 by 64 icon that is
    // accepted. The refusal therefore depends on the length of a side, not on the area.
    std::vector<uint8_t> rgba(2000 * 1 * 4, 0xFF);
    platform::sdl::RgbaImage image;
    EXPECT_FALSE(platform::sdl::DecodePng(EncodePng(2000, 1, rgba), image));
}

}  // namespace
