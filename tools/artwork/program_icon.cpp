// Draws the program icon at any size from rectangles and one fitted letter,
// so the small sizes stay sharp instead of being scaled down from a big one.
#include "program_icon.h"

#include <algorithm>

namespace artwork {

namespace {

constexpr Rgb Ground{0x6A, 0x61, 0x4F};
constexpr Rgb Face{0xE5, 0xD1, 0xA9};
constexpr Rgb Highlight{0xF5, 0xF2, 0xE5};
constexpr Rgb Shadow{0xC7, 0xB4, 0x74};

void Fill(RgbaImage& image, int left, int top, int right, int bottom, Rgb c) {
    for (int y = std::max(top, 0); y < std::min(bottom, image.Height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, image.Width); ++x) {
            uint8_t* p = &image.Pixels[(size_t(y) * size_t(image.Width) + size_t(x)) * 4];
            p[0] = c.R;
            p[1] = c.G;
            p[2] = c.B;
            p[3] = 0xFF;
        }
}

}  // namespace

RgbaImage DrawProgramIcon(FontFile* font, int size) {
    RgbaImage image;
    image.Width = size;
    image.Height = size;
    image.Pixels.assign(size_t(size) * size_t(size) * 4, 0);  // transparent
    const int border = std::max(1, size / 32);
    const int bevel = std::max(1, size / 12);
    const int inner = size - border;
    Fill(image, 0, 0, size, size, Ground);
    // Light along the top and left, dark along the bottom and right, as on the board.
    Fill(image, border, border, inner, inner, Shadow);
    Fill(image, border, border, inner - bevel, inner - bevel, Highlight);
    Fill(image, border + bevel, border + bevel, inner - bevel, inner - bevel, Face);

    const int face = inner - border - 2 * bevel;
    const int cap = std::max(5, face * 3 / 4);
    const int width = std::max(5, face * 2 / 3) | 1;  // odd, so the stem can sit in the middle
    const int left = (size - width) / 2;
    const int top = (size - cap) / 2;
    Coverage letter = MakeCoverage(size, size);
    DrawFitted(font, "T", left, top, width, cap, letter);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int a = letter.At(x, y);
            uint8_t* p = &image.Pixels[(size_t(y) * size_t(size) + size_t(x)) * 4];
            for (int i = 0; i < 3; ++i) p[i] = uint8_t((p[i] * (255 - a) + 127) / 255);  // black ink
        }
    return image;
}

RgbaImage DrawMaskableIcon(FontFile* font, int size) {
    RgbaImage image;
    image.Width = size;
    image.Height = size;
    image.Pixels.assign(size_t(size) * size_t(size) * 4, 0);
    Fill(image, 0, 0, size, size, Ground);
    // A tile 9/16 of the width has its corners at 0.398 of the width from
    // the middle, inside the mask's 0.4.
    const int tile = size * 9 / 16;
    const RgbaImage inner = DrawProgramIcon(font, tile);
    const int at = (size - tile) / 2;
    for (int y = 0; y < tile; ++y)
        std::copy_n(&inner.Pixels[size_t(y) * size_t(tile) * 4], size_t(tile) * 4,
                    &image.Pixels[(size_t(y + at) * size_t(size) + size_t(at)) * 4]);
    return image;
}

}  // namespace artwork
