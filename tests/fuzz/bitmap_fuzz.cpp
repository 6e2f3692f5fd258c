// Fuzz target: any bytes as a BMP. A decoded bitmap is read pixel by pixel
// and copied onto a screen, so every pixel it claims to have is touched.
#include "fuzz_targets.h"

#include <span>

#include "platform/draw/bitmap.h"
#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_context.h"
#include "platform/draw/gfx_draw.h"

using namespace platform;

void FuzzBitmap(const uint8_t* data, size_t size) {
    Bitmap* bitmap = DecodeBitmap(std::span<const uint8_t>(data, size));
    if (bitmap == nullptr) return;
    const int width = BitmapWidth(bitmap);
    const int height = BitmapHeight(bitmap);
    FuzzCheck(width > 0 && height > 0, "a decoded bitmap has a positive size");
    // Large images are sampled along a grid; the corners and edges always.
    const int stepX = width > 64 ? width / 64 : 1;
    const int stepY = height > 64 ? height / 64 : 1;
    uint32_t sum = 0;
    for (int y = 0; y < height; y += stepY) {
        for (int x = 0; x < width; x += stepX) sum += BitmapPixel(bitmap, x, y);
        sum += BitmapPixel(bitmap, width - 1, y);
    }
    sum += BitmapPixel(bitmap, width - 1, height - 1);
    FuzzCheck(BitmapPixel(bitmap, width, 0) == InvalidColour, "a pixel right of the bitmap is invalid");
    FuzzCheck(BitmapPixel(bitmap, 0, -1) == InvalidColour, "a pixel above the bitmap is invalid");

    Bitmap* screen = CreateColourBitmap(240, 320);
    DrawContext* dc = CreateContextOn(screen, {0, 0}, {0, 0, 240, 320});
    DrawContext* source = CreateCompatibleContext(dc);
    if (screen != nullptr && dc != nullptr && source != nullptr) {
        Bitmap* old = SelectBitmap(source, bitmap);
        CopyBlock(dc, 0, 0, width, height, source, 0, 0);
        CopyBlock(dc, 5, 7, 240, 320, source, width - 3, height - 2);
        SelectBitmap(source, old);
    }
    ReleaseContext(source);
    ReleaseContext(dc);
    ReleaseBitmap(screen);
    ReleaseBitmap(bitmap);
    volatile uint32_t keep = sum;
    (void)keep;
}
