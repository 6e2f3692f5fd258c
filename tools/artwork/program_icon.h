// The program icon: a raised letter tile in the light scheme's colours.
#pragma once

#include <array>

#include "glyph_fit.h"
#include "image_files.h"

namespace artwork {

// The desktop's icon theme sizes; the 16-pixel one is also the window icon.
inline constexpr std::array<int, 6> ProgramIconSizes = {16, 32, 48, 64, 128, 256};

// The web page's icons for home screens and installing: 192 and 512 pixels.
inline constexpr std::array<int, 2> WebIconSizes = {192, 512};

// A size by size picture: a bevelled tile bearing a bold "T".
RgbaImage DrawProgramIcon(FontFile* font, int size);

// The same tile on a full square of its ground, small enough to stay whole
// inside the circle of 80% of the width that a platform's mask may keep.
RgbaImage DrawMaskableIcon(FontFile* font, int size);

}  // namespace artwork
