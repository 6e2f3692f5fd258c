// tessaloom-start-screen SHOT OUT: writes a screen shot (a PNG of the
// headless program) again as a palette PNG with the fewest bits a pixel its
// colours need, packed as tightly as zlib can: the web page carries its
// start screen inline, and a screen of a few colours is a third of its
// size so.
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/png_read.h"

namespace {

constexpr int MaxSide = 4096;

int Fail(const std::string& reason) {
    std::fprintf(stderr, "tessaloom-start-screen: %s\n", reason.c_str());
    return 1;
}

// The picture as indexes into its colours (0xRRGGBB, in the order they first
// appear); false when it has more than 256.
bool IndexColours(const platform::RgbaImage& image, std::vector<uint32_t>& colours, std::vector<uint8_t>& indexes) {
    for (size_t at = 0; at < image.Pixels.size(); at += 4) {
        const uint32_t rgb = uint32_t(image.Pixels[at]) << 16 | uint32_t(image.Pixels[at + 1]) << 8 |
                             uint32_t(image.Pixels[at + 2]);
        size_t index = 0;
        while (index < colours.size() && colours[index] != rgb) ++index;
        if (index == colours.size()) {
            if (colours.size() == 256) return false;
            colours.push_back(rgb);
        }
        indexes.push_back(static_cast<uint8_t>(index));
    }
    return true;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// The fewest bits a pixel PNG allows (1, 2, 4 or 8) for that many colours.
int BitsForColours(size_t count) {
    int depth = 1;
    while ((size_t{1} << depth) < count) depth *= 2;
    return depth;
}

struct PaletteImage {
    int Width = 0;
    int Height = 0;
    int Depth = 0;
    std::vector<png_color> Palette;
    std::vector<png_bytep> Rows;  // one index a byte
};

// Everything libpng may leave by longjmp, in a frame of its own that changes
// nothing after its setjmp.
bool WritePalettePng(png_structp png, png_infop info, PaletteImage& image, std::vector<uint8_t>& out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, png_uint_32(image.Width), png_uint_32(image.Height), image.Depth,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, image.Palette.data(), static_cast<int>(image.Palette.size()));
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_set_packing(png);  // one index a byte in, Depth bits a pixel out
    png_write_image(png, image.Rows.data());
    png_write_end(png, nullptr);
    return true;
}

bool EncodePalettePng(int width, int height, const std::vector<uint32_t>& colours,
                      const std::vector<uint8_t>& indexes, std::vector<uint8_t>& out) {
    PaletteImage image{width, height, BitsForColours(colours.size()), {}, {}};
    for (uint32_t rgb : colours) image.Palette.push_back({png_byte(rgb >> 16), png_byte(rgb >> 8), png_byte(rgb)});
    for (int y = 0; y < height; ++y)
        image.Rows.push_back(const_cast<png_bytep>(&indexes[static_cast<size_t>(y) * static_cast<size_t>(width)]));

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    const bool written = info && WritePalettePng(png, info, image, out);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tessaloom-start-screen SHOT OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::RgbaImage image;
    if (!in || !platform::ReadPng(bytes, MaxSide, image)) return Fail(std::string("cannot read the PNG ") + argv[1]);
    std::vector<uint32_t> colours;
    std::vector<uint8_t> indexes;
    if (!IndexColours(image, colours, indexes)) return Fail(std::string(argv[1]) + " has more than 256 colours");
    std::vector<uint8_t> png;
    if (!EncodePalettePng(image.Width, image.Height, colours, indexes, png)) return Fail("cannot encode the PNG");
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) return Fail(std::string("cannot write ") + argv[2]);
    return 0;
}
