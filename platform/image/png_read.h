// Reading PNG pictures (with libpng): the program's icons, for the icon
// controls and the desktop's window icon.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

struct RgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;  // Width * Height * 4 bytes, R G B A
};

// Whether the bytes begin as a PNG does.
bool LooksLikePng(std::span<const uint8_t> bytes);

// Decodes PNG bytes to RGBA. False (and `image` left empty) for bytes that
// are not a PNG, a damaged one, or one with a side above `maxSide`.
bool ReadPng(std::span<const uint8_t> bytes, int maxSide, RgbaImage& image);

}  // namespace platform
