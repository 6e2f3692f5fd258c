// Packing a crisp font's atlas to bits and back.
#include "platform/text/font_pack.h"

#include <algorithm>
#include <cstring>

#include "platform/text/font_format.h"

namespace platform::font_pack {
namespace {

// Packing changes only the magic and the atlas; the header and glyph records keep their size, so
// this offset holds for both forms.
constexpr size_t AtlasOffset = font_format::HeaderSize + size_t(font_format::GlyphCount) * font_format::GlyphRecordSize;

// The atlas's width and height from a header (baked or packed alike).
void AtlasSize(std::span<const uint8_t> bytes, size_t& width, size_t& height) {
    // Reads up to byte 63 without a size check, so callers must first know that the whole header
    // is there.
    width = font_format::U16(bytes.data() + 60);
    height = font_format::U16(bytes.data() + 62);
}

}  // namespace

bool IsPacked(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), PackedMagic, 4) == 0;
}

std::vector<uint8_t> PackFont(std::span<const uint8_t> baked) {
    font_format::Header header;
    if (!font_format::ParseFont(baked, &header)) return {};
    size_t width = 0, height = 0;
    AtlasSize(baked, width, height);
    const uint8_t* atlas = baked.data() + AtlasOffset;
    // One bit cannot carry a grey level, so a single other coverage value refuses the whole font.
    if (!std::all_of(atlas, atlas + width * height, [](uint8_t a) { return a == 0 || a == 255; })) return {};
    // Rounded up to whole bytes: a row 10 pixels wide takes 2 bytes, the last 6 bits staying 0.
    const size_t rowBytes = (width + 7) / 8;
    std::vector<uint8_t> packed(baked.begin(), baked.begin() + AtlasOffset);
    std::memcpy(packed.data(), PackedMagic, 4);
    packed.resize(AtlasOffset + rowBytes * height, 0);
    // Pixel x = 10 of a row lands in its byte 1 under mask 0x80 >> 2 = 0x20.
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x)
            if (atlas[y * width + x]) packed[AtlasOffset + y * rowBytes + x / 8] |= uint8_t(0x80 >> (x % 8));
    return packed;
}

std::vector<uint8_t> UnpackFont(std::span<const uint8_t> packed) {
    if (!IsPacked(packed) || packed.size() < AtlasOffset) return {};
    size_t width = 0, height = 0;
    AtlasSize(packed, width, height);
    const size_t rowBytes = (width + 7) / 8;
    // The exact match proves that the header's sizes are backed by real bytes, which keeps the
    // loops below inside `packed`.
    if (packed.size() != AtlasOffset + rowBytes * height) return {};
    std::vector<uint8_t> baked(AtlasOffset + width * height, 0);
    std::memcpy(baked.data(), packed.data(), AtlasOffset);
    // ParseFont accepts only the baked magic, so it must be put back before the check at the end,
    // which is the first to look at the glyph records.
    std::memcpy(baked.data(), font_format::Magic, 4);
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x)
            if (packed[AtlasOffset + y * rowBytes + x / 8] & (0x80 >> (x % 8))) baked[AtlasOffset + y * width + x] = 255;
    font_format::Header header;
    if (!font_format::ParseFont(baked, &header)) return {};
    return baked;
}

bool KeepOnlyGlyphs(std::vector<uint8_t>& baked, std::u16string_view kept) {
    font_format::Header header;
    if (!font_format::ParseFont(baked, &header)) return false;
    size_t width = 0, height = 0;
    AtlasSize(baked, width, height);
    // Kept pixels are gathered over all glyphs before anything is blanked; clearing glyph by glyph
    // could erase pixels that a kept glyph shares.
    std::vector<bool> keep(width * height, false);
    for (int i = 0; i < font_format::GlyphCount; ++i) {
        const font_format::Glyph g = font_format::ReadGlyph(baked, i);
        // The box glyph goes by its stored code, BoxCode, so it is blanked too unless `kept` holds
        // that unit.
        if (kept.find(g.Code) == std::u16string_view::npos) continue;
        for (int y = g.AtlasY; y < g.AtlasY + g.Height; ++y)
            for (int x = g.AtlasX; x < g.AtlasX + g.Width; ++x) keep[size_t(y) * width + size_t(x)] = true;
    }
    // Pixels outside every glyph are cleared as well. Records and sizes stay as they were, so
    // advances do not change and the font still parses.
    for (size_t p = 0; p < width * height; ++p)
        if (!keep[p]) baked[AtlasOffset + p] = 0;
    return true;
}

}  // namespace platform::font_pack
