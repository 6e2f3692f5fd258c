// The layout of a baked font resource ("FONT"), shared by the tool that
// writes it (tools/fontbake) and the text code that reads it in place.
//
// Little-endian throughout:
//   0  "TLFN", u16 version (1), u16 glyph count
//   8  face name, 32 bytes, zero-padded
//  40  i16 height, i16 requested width, i16 weight, u8 smooth (0 crisp, 1 grey), u8 0
//  48  i16 ascent, descent, average width, max width, internal leading, external leading
//  60  u16 atlas width, atlas height
//  64  glyph records, 16 bytes each: u16 code, i16 advance, i16 left (from the
//      pen), i16 top (from the cell top), u16 width, height, atlas x, atlas y
//  then the atlas: width x height coverage bytes (0 none .. 255 full), rows top first.
// Glyph i covers code units 0x20..0x7E (i 0..94), 0xA0..0xFF (i 95..190), and
// the box drawn for everything else (i 191).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace platform::font_format {

constexpr char Magic[4] = {'T', 'L', 'F', 'N'};
constexpr uint16_t Version = 1;
constexpr size_t HeaderSize = 64;
constexpr size_t GlyphRecordSize = 16;
constexpr size_t FaceNameSize = 32;
constexpr int GlyphCount = 192;
constexpr int BoxGlyph = 191;
constexpr char16_t BoxCode = 0xFFFF;  // the code stored for the box glyph

// The glyph index of a code unit.
constexpr int GlyphIndexOf(char16_t c) {
    if (c >= 0x20 && c <= 0x7E) return c - 0x20;
    if (c >= 0xA0 && c <= 0xFF) return 95 + (c - 0xA0);
    return BoxGlyph;
}
// The code unit of glyph i (BoxCode for the box).
constexpr char16_t CodeOfGlyph(int i) {
    if (i < 95) return char16_t(0x20 + i);
    if (i < BoxGlyph) return char16_t(0xA0 + (i - 95));
    return BoxCode;
}

struct Header {
    char Face[FaceNameSize + 1];
    int Height, RequestedWidth, Weight;
    bool Smooth;
    int Ascent, Descent, AverageWidth, MaxWidth, InternalLeading, ExternalLeading;
    int AtlasWidth, AtlasHeight;
};

struct Glyph {
    char16_t Code;
    int Advance, Left, Top, Width, Height, AtlasX, AtlasY;
};

inline uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline int I16(const uint8_t* p) { return int16_t(U16(p)); }

inline Glyph ReadGlyph(std::span<const uint8_t> data, int i) {
    const uint8_t* p = data.data() + HeaderSize + size_t(i) * GlyphRecordSize;
    return Glyph{char16_t(U16(p)), I16(p + 2), I16(p + 4), I16(p + 6),
                 U16(p + 8),       U16(p + 10), U16(p + 12), U16(p + 14)};
}

inline const uint8_t* Atlas(std::span<const uint8_t> data) {
    return data.data() + HeaderSize + size_t(GlyphCount) * GlyphRecordSize;
}

// Reads and checks a whole font: sizes, glyph order, every glyph inside the
// atlas. False for anything damaged, so the readers never step outside it.
inline bool ParseFont(std::span<const uint8_t> data, Header* out) {
    if (data.size() < HeaderSize || std::memcmp(data.data(), Magic, 4) != 0) return false;
    const uint8_t* p = data.data();
    if (U16(p + 4) != Version || U16(p + 6) != GlyphCount) return false;
    Header h{};
    std::memcpy(h.Face, p + 8, FaceNameSize);
    h.Face[FaceNameSize] = 0;
    h.Height = I16(p + 40);
    h.RequestedWidth = I16(p + 42);
    h.Weight = I16(p + 44);
    h.Smooth = p[46] != 0;
    h.Ascent = I16(p + 48);
    h.Descent = I16(p + 50);
    h.AverageWidth = I16(p + 52);
    h.MaxWidth = I16(p + 54);
    h.InternalLeading = I16(p + 56);
    h.ExternalLeading = I16(p + 58);
    h.AtlasWidth = U16(p + 60);
    h.AtlasHeight = U16(p + 62);
    if (h.Height <= 0 || h.Ascent < 0 || h.Descent < 0 || h.Ascent + h.Descent != h.Height) return false;
    size_t atlasBytes = size_t(h.AtlasWidth) * size_t(h.AtlasHeight);
    if (data.size() != HeaderSize + size_t(GlyphCount) * GlyphRecordSize + atlasBytes) return false;
    for (int i = 0; i < GlyphCount; ++i) {
        Glyph g = ReadGlyph(data, i);
        if (g.Code != CodeOfGlyph(i) || g.Advance < 0) return false;
        if (g.AtlasX + g.Width > h.AtlasWidth || g.AtlasY + g.Height > h.AtlasHeight) return false;
    }
    *out = h;
    return true;
}

}  // namespace platform::font_format
