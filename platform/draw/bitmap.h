// Bitmaps: 32-bit colour bitmaps in memory (one pixel = one Colour word,
// 0x00BBGGRR), and the 1-, 4- and 8-bit bitmaps decoded from resources. A
// backend only presents the screen bitmap. Handles come from a fixed pool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/geometry/geometry.h"

namespace platform {

// Bitmaps

enum class BitmapFormat : uint8_t {
    Colour32,  // one Colour word per pixel (the device format)
    Mono1,     // 1 bit per pixel; bit 0 is ink (takes the text colour when copied)
    Palette4,  // 4 bits per pixel with a 16-entry palette (decoded resources)
    Palette8,  // 8 bits per pixel with a palette (decoded resources)
};

struct Bitmap;  // a handle from the bitmap pool
struct DrawContext;

// A colour bitmap of the device format, filled with black. Null when the
// size is not positive or no handle or memory is left.
Bitmap* CreateColourBitmap(int width, int height);
// A colour bitmap suited to `like` (every context here is 32-bit colour).
Bitmap* CreateCompatibleBitmap(DrawContext* like, int width, int height);
// Decodes a BMP (a file with its "BM" header, or a bare device-independent
// bitmap as resources hold them): 1, 4 or 8 bits with palette, or 24/32-bit,
// bottom-up or top-down. Palette bitmaps keep pointing into `bytes`, which
// must outlive the bitmap (resources do). Null for damaged or unsupported data.
Bitmap* DecodeBitmap(std::span<const uint8_t> bytes);
// DecodeBitmap of FindResource("BITMAP", id); null when there is none.
Bitmap* LoadBitmapResource(int id);
// Releases the handle (and owned pixels). Null is ignored. A bitmap still
// selected into a memory context must be selected out first.
void ReleaseBitmap(Bitmap* bitmap);

int BitmapWidth(const Bitmap* bitmap);
int BitmapHeight(const Bitmap* bitmap);
BitmapFormat FormatOf(const Bitmap* bitmap);
// The colour a pixel shows (palette resolved; Mono1 answers black for ink
// and white for the rest); InvalidColour outside the bitmap.
Colour BitmapPixel(const Bitmap* bitmap, int x, int y);

// Direct access to a Colour32 bitmap's rows, for backends presenting the
// screen and for PNG export. Empty (Pixels null) for other formats.
struct PixelRows {
    Colour* Pixels;
    int Width;
    int Height;
    int Stride;  // in pixels
};
PixelRows ColourPixels(Bitmap* bitmap);
// Copies `rows` rows of `width` pixels; each row of `to` must not overlap its
// row of `from` (rows one above another may be the same bitmap). Strides in
// pixels, negative to go upward. Narrow rows (tiles, columns, bars: most of
// what a frame copies) are copied by code made for their width.
void CopyPixelRows(Colour* to, ptrdiff_t toStride, const Colour* from, ptrdiff_t fromStride, int width, int rows);

// Lets a colour bitmap draw on `pixels` (rows `stride` pixels apart, at
// least its own size) instead of its own, and back: the window system shows
// an unoverlapped window's surface straight on the screen this way. Contexts
// on the bitmap follow at once. Its own pixels are kept meanwhile.
void ShowBitmapOn(Bitmap* bitmap, Colour* pixels, int stride);
void ShowBitmapOnItsOwn(Bitmap* bitmap);
bool BitmapShowsElsewhere(const Bitmap* bitmap);

// The drawing room's own: fills target pixels of `box` (target coordinates,
// already cut) with a colour.
void FillTargetBox(Bitmap* target, const Rect& box, Colour colour);

}  // namespace platform
