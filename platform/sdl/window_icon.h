// The window icon: resource ("PNG", 100), the program icon at 64 pixels,
// decoded with libpng.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct SDL_Window;

namespace platform::sdl {

struct RgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;  // Width * Height * 4 bytes, R G B A
};

// Decodes PNG bytes. False for bytes that are not a PNG, a damaged one, or
// one larger than an icon could sensibly be (1024 pixels a side).
bool DecodePng(std::span<const uint8_t> bytes, RgbaImage& image);

// Gives the window the program's icon; leaves the system's when the
// resource is missing or cannot be decoded. Called once, after the window
// is made.
void SetWindowIconFromResource(SDL_Window* window);

}  // namespace platform::sdl
