// Writers for the image files the artwork tool produces: paletted BMPs (the
// game's bitmap resources), RGBA PNGs (icons and previews) and an icon laid
// on its ground as a BMP.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

struct Rgb {
    uint8_t R, G, B;
};

// A picture of palette indices, one byte a pixel, rows top to bottom.
struct IndexedImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
};

// 4 bits a pixel, 16 palette entries. Returns false when the file cannot be written.
bool WriteBmp4(const std::string& path, const IndexedImage& image, const std::array<Rgb, 16>& palette);
// 1 bit a pixel, 2 palette entries; indices are 0 or 1.
bool WriteBmp1(const std::string& path, const IndexedImage& image, const std::array<Rgb, 2>& palette);

// 8-bit RGBA, rows top to bottom, Width * Height * 4 bytes.
struct RgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
};

bool WritePng(const std::string& path, const RgbaImage& image);
// The picture laid on `ground` by its alpha, as a 24-bit BMP: the icon of
// builds that read no PNG (the web page), rounded as the program lays a PNG.
bool WriteLaidBmp(const std::string& path, const RgbaImage& image, Rgb ground);

}  // namespace artwork
