// Renders text from a TrueType font into a coverage map, stretched or
// squeezed so its ink fills a given box: how the tool makes every letter of
// the glyph strips exactly as wide as its cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

// Ink coverage 0 (none) .. 255 (full), rows top to bottom.
struct Coverage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Values;

    uint8_t At(int x, int y) const { return Values[size_t(y) * size_t(Width) + size_t(x)]; }
};

Coverage MakeCoverage(int width, int height);

struct FontFile;  // an open FreeType face

// Opens the font; nullptr when it cannot be read.
FontFile* OpenFont(const std::string& path);
void CloseFont(FontFile* font);

// Draws text so that its capitals span the rows top .. top + capHeight - 1
// (nothing is drawn below the last of them: a descender squeezes the whole
// text to fit) and its ink spans whole pixel columns centred in x .. x + width - 1.
// The horizontal scale follows the font's own advance, so letters keep their
// side bearings; it is shrunk where the ink would not fit. Returns false when
// a character is missing from the font.
bool DrawFitted(FontFile* font, const std::string& text, int x, int top, int width, int capHeight,
                Coverage& into);

}  // namespace artwork
