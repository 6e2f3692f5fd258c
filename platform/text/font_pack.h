// A baked font packed for a download: a crisp font's atlas holds only 0 and
// 255, so it goes as one bit a pixel (an eighth of its bytes) and is unpacked
// to the baked form before the text code reads it. The web page ships its
// crisp fonts so; everything else reads the baked form (font_format.h).
//
// The packed form is the baked one with the magic "TLFP" and the atlas as
// rows of bits, the first pixel in a byte's highest bit, each row padded to
// a whole byte.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform::font_pack {

constexpr char PackedMagic[4] = {'T', 'L', 'F', 'P'};

// True when `bytes` begin as a packed font.
bool IsPacked(std::span<const uint8_t> bytes);

// The packed form of a baked font whose atlas is all 0 and 255; empty when
// the font is damaged or has any other coverage (a smooth font).
std::vector<uint8_t> PackFont(std::span<const uint8_t> baked);

// The baked form of a packed font; empty when it is damaged (sizes that do
// not match its header, or a baked font that does not parse).
std::vector<uint8_t> UnpackFont(std::span<const uint8_t> packed);

// Blanks the atlas pixels of every glyph but those of the code units in
// `kept` (a pixel another kept glyph shares stays). The web page's tile fonts
// keep only what a tile can show; blank pixels cost a download nothing.
// False, changing nothing, for a damaged font.
bool KeepOnlyGlyphs(std::vector<uint8_t>& baked, std::u16string_view kept);

}  // namespace platform::font_pack
