// Decoding the icon PNG and handing it to SDL.
#include "platform/sdl/window_icon.h"

#include <SDL.h>
#include <png.h>

#include "platform/system/resources.h"

namespace platform::sdl {
namespace {
// Turns the icon's PNG bytes into RGBA pixels held in memory, then lends those pixels to an SDL
// surface just long enough to set the window's icon.
constexpr unsigned MaxIconSide = 1024;
}

bool DecodePng(std::span<const uint8_t> bytes, RgbaImage& image) {
    if (bytes.empty()) return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return false;
    // The header alone gives the size, so this check comes before the pixel buffer is allocated
    // and limits it to 1024 * 1024 * 4 bytes, 4 MiB.
    if (png.width == 0 || png.height == 0 || png.width > MaxIconSide || png.height > MaxIconSide) {
        png_image_free(&png);
        return false;
    }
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

void SetWindowIconFromResource(SDL_Window* window) {
    RgbaImage icon;
    if (!DecodePng(FindResource("PNG", 100), icon)) return;
    // The surface borrows the pixels without copying them, so icon must outlive it; freeing the
    // surface leaves them to the vector.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.Pixels.data(), icon.Width, icon.Height, 32, icon.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace platform::sdl
