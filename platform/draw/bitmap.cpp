// Bitmaps: the handle pool, device-format colour bitmaps, and BMP decoding
// of the program's bitmap resources (read in place, without copying).
#include "platform/draw/bitmap.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <utility>

#include "platform/draw/gfx_internal.h"
#include "platform/system/resources.h"

namespace platform {
namespace {

constexpr int BitmapPoolSize = 64;
Bitmap bitmapPool[BitmapPoolSize];

Bitmap* TakeBitmap() {
    for (Bitmap& b : bitmapPool) {
        if (!b.InUse) {
            b = Bitmap{};
            b.InUse = true;
            return &b;
        }
    }
    return nullptr;
}

uint32_t Read32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// From this width on a row is filled by wmemset: its call costs less than
// the stores it saves (wchar_t is a 32-bit pixel here).
constexpr size_t WideFillWidth = 32;
static_assert(sizeof(wchar_t) == sizeof(Colour));

// Largest side accepted from resource data; guards the size arithmetic.
constexpr int MaxDecodedSide = 8192;

// A row copy of a width fixed at compile time: the compiler writes it out as
// a few vector moves instead of a call into the library for every row.
template <int Width>
__attribute__((always_inline)) inline void CopyRowsBody(Colour* to, ptrdiff_t toStride, const Colour* from,
                                                        ptrdiff_t fromStride, int rows) {
    // Eight pixels a move, spelt out: the compiler's own expansion of a
    // fixed-size memcpy stays at 16 bytes a move even where 32 are there.
    typedef Colour Eight __attribute__((vector_size(32), aligned(4)));
    constexpr int Blocks = Width / 8;
    constexpr int Rest = Width % 8;
    for (; rows > 0; --rows, to += toStride, from += fromStride) {
        for (int b = 0; b < Blocks; ++b) {
            Eight v;
            std::memcpy(&v, from + 8 * b, sizeof v);
            std::memcpy(to + 8 * b, &v, sizeof v);
        }
        if constexpr (Rest > 0) std::memcpy(to + 8 * Blocks, from + 8 * Blocks, Rest * sizeof(Colour));
    }
}

template <int Width>
void CopyRowsOf(Colour* to, ptrdiff_t toStride, const Colour* from, ptrdiff_t fromStride, int rows) {
    CopyRowsBody<Width>(to, toStride, from, fromStride, rows);
}

using RowCopier = void (*)(Colour*, ptrdiff_t, const Colour*, ptrdiff_t, int);
constexpr int FixedRowWidths = 64;

template <size_t... Width>
constexpr std::array<RowCopier, sizeof...(Width)> MakeRowCopiers(std::index_sequence<Width...>) {
    return {&CopyRowsOf<int(Width) + 1>...};
}
constexpr std::array<RowCopier, FixedRowWidths> plainRowCopiers = MakeRowCopiers(std::make_index_sequence<FixedRowWidths>());

#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
// Processors with 256-bit moves get copies of their own, chosen once.
template <int Width>
__attribute__((target("avx2"))) void CopyRowsOfWide(Colour* to, ptrdiff_t toStride, const Colour* from,
                                                    ptrdiff_t fromStride, int rows) {
    CopyRowsBody<Width>(to, toStride, from, fromStride, rows);
}

template <size_t... Width>
constexpr std::array<RowCopier, sizeof...(Width)> MakeWideRowCopiers(std::index_sequence<Width...>) {
    return {&CopyRowsOfWide<int(Width) + 1>...};
}
constexpr std::array<RowCopier, FixedRowWidths> wideRowCopiers =
    MakeWideRowCopiers(std::make_index_sequence<FixedRowWidths>());

const RowCopier* ChooseRowCopiers() {
    __builtin_cpu_init();  // may run before the library's own constructor
    return __builtin_cpu_supports("avx2") ? wideRowCopiers.data() : plainRowCopiers.data();
}
const RowCopier* const rowCopiers = ChooseRowCopiers();
#else
const RowCopier* const rowCopiers = plainRowCopiers.data();
#endif

}  // namespace

void CopyPixelRows(Colour* to, ptrdiff_t toStride, const Colour* from, ptrdiff_t fromStride, int width, int rows) {
    if (width <= 0 || rows <= 0) return;
    if (width <= FixedRowWidths) {
        rowCopiers[width - 1](to, toStride, from, fromStride, rows);
        return;
    }
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(Colour);
    for (; rows > 0; --rows, to += toStride, from += fromStride) std::memcpy(to, from, rowBytes);
}

Bitmap* CreateColourBitmap(int width, int height) {
    if (width <= 0 || height <= 0 || width > MaxDecodedSide || height > MaxDecodedSide) return nullptr;
    Bitmap* b = TakeBitmap();
    if (!b) return nullptr;
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    b->Owned.reset(static_cast<Colour*>(std::calloc(count, sizeof(Colour))));
    if (!b->Owned) {
        b->InUse = false;
        return nullptr;
    }
    b->Format = BitmapFormat::Colour32;
    b->Width = width;
    b->Height = height;
    b->Pixels = b->Owned.get();
    b->Stride = width;
    return b;
}

void ShowBitmapOn(Bitmap* bitmap, Colour* pixels, int stride) {
    if (!bitmap || !bitmap->Owned || !pixels) return;
    bitmap->Pixels = pixels;
    bitmap->Stride = stride;
}

void ShowBitmapOnItsOwn(Bitmap* bitmap) {
    if (!bitmap || !bitmap->Owned) return;
    bitmap->Pixels = bitmap->Owned.get();
    bitmap->Stride = bitmap->Width;
}

bool BitmapShowsElsewhere(const Bitmap* bitmap) {
    return bitmap && bitmap->Owned && bitmap->Pixels != bitmap->Owned.get();
}

Bitmap* CreateCompatibleBitmap(DrawContext*, int width, int height) {
    return CreateColourBitmap(width, height);
}

Bitmap* DecodeBitmap(std::span<const uint8_t> bytes) {
    const uint8_t* base = bytes.data();
    size_t size = bytes.size();
    size_t header = 0;
    size_t bitsOffset = 0;
    bool fileHeader = size >= 14 && base[0] == 'B' && base[1] == 'M';
    if (fileHeader) {
        header = 14;
        bitsOffset = Read32(base + 10);
    }
    if (size < header + 40) return nullptr;
    const uint8_t* info = base + header;
    uint32_t infoSize = Read32(info);
    if (infoSize < 40 || infoSize > size - header) return nullptr;
    int32_t width = static_cast<int32_t>(Read32(info + 4));
    int32_t height = static_cast<int32_t>(Read32(info + 8));
    uint16_t bpp = Read16(info + 14);
    uint32_t compression = Read32(info + 16);
    uint32_t coloursUsed = Read32(info + 32);
    if (compression != 0) return nullptr;
    bool bottomUp = height > 0;
    if (height == INT32_MIN) return nullptr;
    int32_t rows = bottomUp ? height : -height;
    if (width <= 0 || rows <= 0 || width > MaxDecodedSide || rows > MaxDecodedSide) return nullptr;

    size_t paletteCount = 0;
    if (bpp == 1 || bpp == 4 || bpp == 8) {
        size_t most = size_t(1) << bpp;
        paletteCount = coloursUsed == 0 ? most : coloursUsed;
        if (paletteCount > most) return nullptr;
    } else if (bpp != 24 && bpp != 32) {
        return nullptr;
    }
    size_t paletteOffset = header + infoSize;
    if (paletteOffset + paletteCount * 4 > size) return nullptr;
    if (!fileHeader) bitsOffset = paletteOffset + paletteCount * 4;
    size_t rowBytes = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
    if (bitsOffset > size || rowBytes * static_cast<size_t>(rows) > size - bitsOffset) return nullptr;
    const uint8_t* bits = base + bitsOffset;

    if (bpp == 24 || bpp == 32) {
        Bitmap* b = CreateColourBitmap(width, rows);
        if (!b) return nullptr;
        size_t step = bpp / 8;
        for (int y = 0; y < rows; ++y) {
            const uint8_t* row = bits + rowBytes * static_cast<size_t>(bottomUp ? rows - 1 - y : y);
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = row + static_cast<size_t>(x) * step;
                b->Pixels[y * b->Stride + x] = MakeColour(p[2], p[1], p[0]);
            }
        }
        return b;
    }

    Bitmap* b = TakeBitmap();
    if (!b) return nullptr;
    b->Format = bpp == 1 ? BitmapFormat::Mono1 : bpp == 4 ? BitmapFormat::Palette4 : BitmapFormat::Palette8;
    b->Width = width;
    b->Height = rows;
    b->Bits = bits;
    b->RowBytes = static_cast<int>(rowBytes);
    b->BottomUp = bottomUp;
    b->Palette = base + paletteOffset;
    b->PaletteCount = static_cast<int>(paletteCount);
    return b;
}

Bitmap* LoadBitmapResource(int id) {
    std::span<const uint8_t> bytes = FindResource("BITMAP", id);
    if (bytes.empty()) return nullptr;
    return DecodeBitmap(bytes);
}

void ReleaseBitmap(Bitmap* bitmap) {
    if (!bitmap || bitmap->Stock || !bitmap->InUse) return;
    bitmap->Owned.reset();
    bitmap->InUse = false;
}

int BitmapWidth(const Bitmap* bitmap) { return bitmap ? bitmap->Width : 0; }
int BitmapHeight(const Bitmap* bitmap) { return bitmap ? bitmap->Height : 0; }
BitmapFormat FormatOf(const Bitmap* bitmap) { return bitmap ? bitmap->Format : BitmapFormat::Colour32; }

Colour BitmapPixel(const Bitmap* b, int x, int y) {
    if (!b || x < 0 || y < 0 || x >= b->Width || y >= b->Height) return InvalidColour;
    switch (b->Format) {
        case BitmapFormat::Colour32: return b->Pixels[y * b->Stride + x];
        case BitmapFormat::Mono1: return SourceIndex(b, x, y) == 0 ? 0x000000 : 0xFFFFFF;
        case BitmapFormat::Palette4:
        case BitmapFormat::Palette8: return PaletteColour(b, SourceIndex(b, x, y));
    }
    return InvalidColour;
}

PixelRows ColourPixels(Bitmap* b) {
    if (!b || b->Format != BitmapFormat::Colour32) return PixelRows{nullptr, 0, 0, 0};
    return PixelRows{b->Pixels, b->Width, b->Height, b->Stride};
}

void FillTargetBox(Bitmap* target, const Rect& box, Colour colour) {
    if (!target || target->Format != BitmapFormat::Colour32 || RectIsEmpty(box)) return;
    // Everything the loops read is copied first: a pixel store could alias
    // `box` or the bitmap's fields, which would keep them from vectorising.
    const size_t width = static_cast<size_t>(box.Right - box.Left);
    const int rows = box.Bottom - box.Top;
    const ptrdiff_t stride = target->Stride;
    Colour* row = target->Pixels + box.Top * stride + box.Left;
    if (width >= WideFillWidth) {
        // Wide rows (a window's background, the board's ground): the C
        // library's fill, which uses the widest stores the processor has;
        // whole rows of the bitmap are one run.
        if (static_cast<ptrdiff_t>(width) == stride) {
            std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(colour), width * size_t(rows));
            return;
        }
        for (int y = 0; y < rows; ++y, row += stride)
            std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(colour), width);
        return;
    }
    // Narrow rows (a time bar, a tile's ground): blocks of eight pixels and,
    // for what is left, one more block ending at the row's end that overlaps
    // the last (or, under eight pixels, two blocks of four), so a row is a
    // few vector stores with no single-pixel tail.
    Colour block[8];
    for (Colour& c : block) c = colour;
    if (width >= 8) {
        const size_t last = width - 8;
        for (int y = 0; y < rows; ++y, row += stride) {
            for (size_t x = 0; x < last; x += 8) std::memcpy(row + x, block, sizeof block);
            std::memcpy(row + last, block, sizeof block);
        }
    } else if (width >= 4) {
        const size_t last = width - 4;
        for (int y = 0; y < rows; ++y, row += stride) {
            std::memcpy(row, block, 4 * sizeof(Colour));
            std::memcpy(row + last, block, 4 * sizeof(Colour));
        }
    } else {
        for (int y = 0; y < rows; ++y, row += stride)
            for (size_t x = 0; x < width; ++x) row[x] = colour;
    }
}

}  // namespace platform
