// PNG export of bitmaps, for tests, screenshots and bug reports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/bitmap.h"
#include "platform/geometry/geometry.h"

namespace platform {

// Encodes `bitmap` (any format), or the part of it inside `area` when given,
// as an 8-bit RGB PNG. Answers false (and leaves `out` empty) for a null
// bitmap or an area that does not meet it.
bool EncodePng(const Bitmap* bitmap, const Rect* area, std::vector<uint8_t>* out);
// EncodePng, written to `path`. Its folder must exist: a mistyped path
// fails instead of leaving new folders behind.
bool WritePng(const std::string& path, const Bitmap* bitmap, const Rect* area = nullptr);

}  // namespace platform
