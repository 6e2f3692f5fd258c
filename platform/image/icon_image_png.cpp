// Icon pictures: a PNG's alpha laid on the ground, or a BMP.
#include <vector>

#include "platform/image/icon_image.h"
#include "platform/image/png_read.h"

namespace platform {
namespace {
constexpr int MaxIconSide = 256;
}

Bitmap* DecodeIconImage(std::span<const uint8_t> bytes, Colour ground) {
    if (bytes.empty()) return nullptr;
    if (!LooksLikePng(bytes)) return DecodeBitmap(bytes);
    RgbaImage image;
    if (!ReadPng(bytes, MaxIconSide, image)) return nullptr;
    const int width = image.Width, height = image.Height;
    const std::vector<uint8_t>& rgba = image.Pixels;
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
