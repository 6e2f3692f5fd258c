// PNG reading through libpng's simplified interface.
#include "platform/image/png_read.h"

#include <png.h>

namespace platform {

// Recognises PNG data by its eight signature bytes and decodes it in two steps, header first and
// pixels second, into a caller's image that is filled only on success.
bool LooksLikePng(std::span<const uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool ReadPng(std::span<const uint8_t> bytes, int maxSide, RgbaImage& image) {
    image = RgbaImage{};
    if (bytes.empty()) return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return false;
    const auto side = static_cast<png_uint_32>(maxSide);
    // The header alone gives the size, so an oversized picture is refused before its pixel buffer
    // is allocated.
    if (png.width == 0 || png.height == 0 || png.width > side || png.height > side) {
        png_image_free(&png);
        return false;
    }
    // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    image.Width = static_cast<int>(png.width);
    image.Height = static_cast<int>(png.height);
    image.Pixels = std::move(pixels);
    return true;
}

}  // namespace platform
