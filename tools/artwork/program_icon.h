// The program icon: a raised letter tile in the light scheme's colours.
#pragma once

#include <array>

#include "glyph_fit.h"
#include "image_files.h"

namespace artwork {

// The desktop's icon theme sizes; the 16-pixel one is also the window icon.
inline constexpr std::array<int, 6> ProgramIconSizes = {16, 32, 48, 64, 128, 256};

// A size by size picture: a bevelled tile bearing a bold "T".
RgbaImage DrawProgramIcon(FontFile* font, int size);

}  // namespace artwork
