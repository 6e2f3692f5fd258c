// Icon pictures without libpng: the resource is a BMP already laid on the
// window ground at build time (tools/artwork), shown as it is.
#include "platform/image/icon_image.h"

namespace platform {

Bitmap* DecodeIconImage(std::span<const uint8_t> bytes, Colour) {
    if (bytes.empty()) return nullptr;
    return DecodeBitmap(bytes);
}

}  // namespace platform
