// The picture of an icon control: the "ICON" resource as a colour bitmap.
// Two builds, one file each: with libpng the resource is a PNG laid on the
// ground here (icon_image_png.cpp); without it (the web page) the resource
// is a BMP the artwork tool laid on the window ground already
// (icon_image_bmp.cpp).
#pragma once

#include <cstdint>
#include <span>

#include "platform/draw/bitmap.h"
#include "platform/geometry/geometry.h"

namespace platform {

// The icon laid on `ground`; null when the bytes are missing or damaged.
Bitmap* DecodeIconImage(std::span<const uint8_t> bytes, Colour ground);

}  // namespace platform
