// The record behind a Font handle: one baked font resource, read in place.
// Shared by text.cpp and text_draw.cpp only.
#pragma once

#include <span>

#include "platform/text/font_format.h"
#include "platform/text/text.h"

namespace platform {

struct Font {
    int Id = 0;  // the FONT resource id
    std::span<const uint8_t> Data;
    font_format::Header Info{};
    const uint8_t* Atlas = nullptr;

    font_format::Glyph GlyphOf(char16_t c) const {
        return font_format::ReadGlyph(Data, font_format::GlyphIndexOf(c));
    }
};

}  // namespace platform
