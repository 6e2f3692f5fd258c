// Controls that only show something: static texts (left, right or centred)
// and the program's icon.
#include "platform/controls/control_static.h"

#include <png.h>

#include <vector>

#include "platform/controls/control_internal.h"
#include "platform/draw/gfx_draw.h"
#include "platform/system/resources.h"
#include "platform/window/message.h"

namespace platform {

namespace {

// An "ICON" resource (a PNG, or a BMP) as a colour bitmap laid on `ground`;
// null when it is missing or damaged.
Bitmap* LoadIcon(int id, Colour ground) {
    const std::span<const uint8_t> bytes = FindResource("ICON", id);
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

}  // namespace

intptr_t StaticProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    ControlState* state = ControlOf(window);
    if (message != MsgPaint || !state) return ControlDefault(window, message, wparam, lparam);
    return PaintControl(window, [state](DrawContext* dc, const Rect& client) {
        FillBox(dc, client, SystemColourRole::Window);
        const ColumnAlign align = (state->Style & StyleRight)    ? ColumnAlign::Right
                                  : (state->Style & StyleCentre) ? ColumnAlign::Centre
                                                                 : ColumnAlign::Left;
        DrawLabel(dc, state->Text, client, align, SystemColour(SystemColourRole::WindowText));
    });
}

intptr_t IconProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    ControlState* state = ControlOf(window);
    if (message != MsgPaint || !state) return ControlDefault(window, message, wparam, lparam);
    return PaintControl(window, [state](DrawContext* dc, const Rect& client) {
        FillBox(dc, client, SystemColourRole::Window);
        int id = 0;
        for (char16_t c : state->Text) {
            if (c < u'0' || c > u'9' || id > 99999) return;
            id = id * 10 + (c - u'0');
        }
        Bitmap* image = LoadIcon(id, SystemColour(SystemColourRole::Window));
        if (!image) return;
        DrawContext* source = CreateCompatibleContext(dc);
        if (source) {
            Bitmap* before = SelectBitmap(source, image);
            CopyBlock(dc, 0, 0, BitmapWidth(image), BitmapHeight(image), source, 0, 0);
            SelectBitmap(source, before);
            ReleaseContext(source);
        }
        ReleaseBitmap(image);
    });
}

}  // namespace platform
