// BMP and PNG writing for the artwork tool. BMPs are written by hand (a few
// header fields); PNGs through libpng.
#include "image_files.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace artwork {

namespace {

// Low byte first, whatever the host's byte order, as BMP fields require; bits above the sixteenth
// are dropped, so Put32 can build on this by passing the low half and then the high half.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The file and info headers (40 bytes) of a bottom-up, uncompressed BMP of
// `bits` per pixel with `colours` palette entries to follow.
std::vector<uint8_t> BmpHeaders(int width, int height, int bits, int colours, int stride) {
    // Also the offset at which the pixels start: 14 + 40 + 64 = 118 bytes with 16 colours, 62 with
    // 2, and 54 with no palette.
    const uint32_t header_size = 14 + 40 + 4 * uint32_t(colours);
    const uint32_t data_size = uint32_t(stride) * uint32_t(height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, header_size + data_size);
    Put32(out, 0);
    Put32(out, header_size);
    Put32(out, 40);
    Put32(out, uint32_t(width));
    // A positive height marks the rows as bottom-up, so both BMP writers must emit the last
    // picture row first.
    Put32(out, uint32_t(height));
    Put16(out, 1);
    Put16(out, uint32_t(bits));
    Put32(out, 0);  // no compression
    Put32(out, data_size);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, uint32_t(colours));
    Put32(out, uint32_t(colours));
    return out;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The deleter closes the file on either return below; a null handle is never passed to it.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

// A bottom-up BMP with a 40-byte info header and an uncompressed palette image.
bool WritePalettedBmp(const std::string& path, const IndexedImage& image, int bits,
                      const Rgb* palette, int colours) {
    // BMP rows are padded to a multiple of four bytes: 21 pixels at 1 bit need 3 bytes and take 4.
    const int stride = ((image.Width * bits + 31) / 32) * 4;
    std::vector<uint8_t> out = BmpHeaders(image.Width, image.Height, bits, colours, stride);
    for (int i = 0; i < colours; ++i) {
        // Palette entries are stored blue, green, red and a zero reserved byte.
        out.push_back(palette[i].B);
        out.push_back(palette[i].G);
        out.push_back(palette[i].R);
        out.push_back(0);
    }
    const int per_byte = 8 / bits;
    for (int y = image.Height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(size_t(stride), 0);
        for (int x = 0; x < image.Width; ++x) {
            const uint8_t index = image.Pixels[size_t(y) * size_t(image.Width) + size_t(x)];
            const int shift = 8 - bits * (x % per_byte + 1);  // leftmost pixel in the high bits
            // The OR relies on the row starting at zero and on each index fitting in `bits`; a
            // larger one would spill into the pixel to its left. At 4 bits, x = 0 shifts by 4 and
            // x = 1 by 0.
            row[size_t(x / per_byte)] |= uint8_t(index << shift);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return WriteBytes(path, out);
}

}  // namespace

bool WriteBmp4(const std::string& path, const IndexedImage& image, const std::array<Rgb, 16>& palette) {
    return WritePalettedBmp(path, image, 4, palette.data(), 16);
}

bool WriteBmp1(const std::string& path, const IndexedImage& image, const std::array<Rgb, 2>& palette) {
    return WritePalettedBmp(path, image, 1, palette.data(), 2);
}

bool WriteLaidBmp(const std::string& path, const RgbaImage& image, Rgb ground) {
    const int stride = ((image.Width * 24 + 31) / 32) * 4;
    std::vector<uint8_t> out = BmpHeaders(image.Width, image.Height, 24, 0, stride);
    // The weights add up to 255, so the result stays within a byte. Division truncates: value 100
    // at alpha 128 over 255 gives 45185 / 255 = 177.
    auto blend = [](int value, int alpha, int back) { return uint8_t((value * alpha + back * (255 - alpha)) / 255); };
    for (int y = image.Height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(size_t(stride), 0);
        for (int x = 0; x < image.Width; ++x) {
            const uint8_t* p = &image.Pixels[(size_t(y) * size_t(image.Width) + size_t(x)) * 4];
            // Source pixels are red, green, blue, alpha, while the file wants blue first.
            row[size_t(x) * 3 + 0] = blend(p[2], p[3], ground.B);
            row[size_t(x) * 3 + 1] = blend(p[1], p[3], ground.G);
            row[size_t(x) * 3 + 2] = blend(p[0], p[3], ground.R);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return WriteBytes(path, out);
}

bool WritePng(const std::string& path, const RgbaImage& image) {
    // Zeroing leaves the opaque pointer null, which libpng requires of a new image along with the
    // version.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.Width);
    png.height = png_uint_32(image.Height);
    png.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng the rows are tightly packed, top row first; RGBA needs no
    // colour map, hence the null.
    const int ok = png_image_write_to_file(&png, path.c_str(), 0, image.Pixels.data(), 0, nullptr);
    png_image_free(&png);
    return ok != 0;
}

}  // namespace artwork
