// Icon pictures read with libpng: a PNG's alpha laid on the ground, or a BMP.
#include <png.h>

#include <vector>

#include "platform/image/icon_image.h"

namespace platform {

Bitmap* DecodeIconImage(std::span<const uint8_t> bytes, Colour ground) {
    if (bytes.empty()) return nullptr;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return DecodeBitmap(bytes);
    image.format = PNG_FORMAT_RGBA;
    const int width = int(image.width), height = int(image.height);
    if (width <= 0 || height <= 0 || width > 256 || height > 256) {
        png_image_free(&image);
        return nullptr;
    }
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return nullptr;
    Bitmap* bitmap = CreateColourBitmap(width, height);
    const PixelRows rows = ColourPixels(bitmap);
    if (!rows.Pixels) {
        ReleaseBitmap(bitmap);
        return nullptr;
    }
    // The artwork tool lays the icon for builds without libpng with this same
    // rounding, so both show the same pixels.
    auto blend = [](int value, int alpha, int back) { return uint8_t((value * alpha + back * (255 - alpha)) / 255); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            rows.Pixels[y * rows.Stride + x] = MakeColour(blend(p[0], p[3], RedOf(ground)), blend(p[1], p[3], GreenOf(ground)),
                                                          blend(p[2], p[3], BlueOf(ground)));
        }
    }
    return bitmap;
}

}  // namespace platform
