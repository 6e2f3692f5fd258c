// PNG export of bitmaps through libpng, to memory or to a file.
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/image/png.h"

namespace platform {
namespace {

// Turns a bitmap, or the part of it inside a rectangle, into PNG bytes. The pixels are first
// copied into a packed RGB buffer; libpng then reads that through a table of row pointers and
// passes its output to a callback, which appends it to the caller's vector. The file writer
// encodes to memory before it opens anything, so a picture that cannot be encoded leaves an
// existing file untouched.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Given no flush function, libpng would use its stdio one, which takes the io pointer for a FILE;
// here that pointer is a vector.
void NoFlush(png_structp) {}

}  // namespace

bool EncodePng(const Bitmap* bitmap, const Rect* area, std::vector<uint8_t>* out) {
    if (!out) return false;
    out->clear();
    if (!bitmap) return false;
    Rect whole{0, 0, BitmapWidth(bitmap), BitmapHeight(bitmap)};
    // Clipping keeps the pixel reads inside the bitmap: {-5, 0, 10, 10} on an 8 by 8 bitmap
    // becomes {0, 0, 8, 8}.
    Rect r = area ? IntersectRects(*area, whole) : whole;
    if (RectIsEmpty(r)) return false;
    int width = r.Right - r.Left;
    int height = r.Bottom - r.Top;

    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Colour c = BitmapPixel(bitmap, r.Left + x, r.Top + y);
            uint8_t* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
            p[0] = RedOf(c);
            p[1] = GreenOf(c);
            p[2] = BlueOf(c);
        }
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = &rgb[static_cast<size_t>(y) * static_cast<size_t>(width) * 3];

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by longjmp; nothing here owns resources that a
    // jump would skip except the vectors, which outlive this frame.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        // Chunks appended before the error would otherwise remain as half a PNG.
        out->clear();
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WritePng(const std::string& path, const Bitmap* bitmap, const Rect* area) {
    std::vector<uint8_t> bytes;
    if (!EncodePng(bitmap, area, &bytes)) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The close comes first in the test so that it happens even after a short write; it also
    // reports buffered bytes that could not be written.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

}  // namespace platform
