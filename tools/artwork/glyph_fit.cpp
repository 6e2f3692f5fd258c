// Fitting with FreeType's auto-hinter: the hinted rendering keeps stems on
// whole pixels, so the pixel sizes (separately across and down) are searched
// until the hinted ink has exactly the wanted height and width.
#include "glyph_fit.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace artwork {

struct FontFile {
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
};

Coverage MakeCoverage(int width, int height) {
    Coverage c;
    c.Width = width;
    c.Height = height;
    c.Values.assign(size_t(width) * size_t(height), 0);
    return c;
}

FontFile* OpenFont(const std::string& path) {
    auto* font = new FontFile;
    if (FT_Init_FreeType(&font->Library) != 0) {
        delete font;
        return nullptr;
    }
    if (FT_New_Face(font->Library, path.c_str(), 0, &font->Face) != 0) {
        FT_Done_FreeType(font->Library);
        delete font;
        return nullptr;
    }
    return font;
}

void CloseFont(FontFile* font) {
    if (!font) return;
    FT_Done_Face(font->Face);
    FT_Done_FreeType(font->Library);
    delete font;
}

namespace {

constexpr FT_Int32 HintedLoad = FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP;

// The text rendered at one pair of pixel sizes: coverage in a box that holds
// exactly its ink.
struct Rendered {
    int Width = 0;
    int Height = 0;
    int Ascent = 0;  // rows above the baseline; the rest hang below it
    std::vector<uint8_t> Values;
};

bool RenderAt(FT_Face face, const std::string& text, FT_F26Dot6 across, FT_F26Dot6 down, Rendered& out) {
    if (FT_Set_Char_Size(face, across, down, 72, 72) != 0) return false;
    struct Placed {
        int Left, Top, Width, Rows, Pitch;
        std::vector<uint8_t> Pixels;
    };
    std::vector<Placed> placed;
    long pen = 0;  // 26.6
    FT_UInt previous = 0;
    for (char ch : text) {
        const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(uint8_t(ch)));
        if (index == 0 || FT_Load_Glyph(face, index, HintedLoad) != 0) return false;
        if (previous != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern) == 0) pen += kern.x;
        }
        previous = index;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& b = slot->bitmap;
        if (b.pixel_mode != FT_PIXEL_MODE_GRAY || b.pitch < int(b.width)) return false;
        Placed p{int(pen >> 6) + slot->bitmap_left, slot->bitmap_top, int(b.width), int(b.rows), b.pitch, {}};
        for (unsigned y = 0; y < b.rows; ++y)
            p.Pixels.insert(p.Pixels.end(), b.buffer + long(y) * b.pitch, b.buffer + long(y) * b.pitch + b.width);
        placed.push_back(std::move(p));
        pen += slot->advance.x;
    }
    // The ink box of the whole text, from the pixels actually inked.
    int x0 = 1 << 20, x1 = -(1 << 20), y0 = 1 << 20, y1 = -(1 << 20);  // y grows downwards
    for (const Placed& p : placed)
        for (int y = 0; y < p.Rows; ++y)
            for (int x = 0; x < p.Width; ++x)
                if (p.Pixels[size_t(y * p.Width + x)] != 0) {
                    x0 = std::min(x0, p.Left + x);
                    x1 = std::max(x1, p.Left + x);
                    y0 = std::min(y0, y - p.Top);
                    y1 = std::max(y1, y - p.Top);
                }
    if (x1 < x0) return false;
    out.Width = x1 - x0 + 1;
    out.Height = y1 - y0 + 1;
    out.Ascent = std::min(out.Height, -y0);
    out.Values.assign(size_t(out.Width) * size_t(out.Height), 0);
    for (const Placed& p : placed)
        for (int y = 0; y < p.Rows; ++y)
            for (int x = 0; x < p.Width; ++x) {
                const uint8_t a = p.Pixels[size_t(y * p.Width + x)];
                if (a == 0) continue;
                uint8_t& dst = out.Values[size_t((y - p.Top - y0) * out.Width + (p.Left + x - x0))];
                dst = std::max(dst, a);
            }
    return true;
}

// The text's proportions unhinted, in font units: ink width, ink above and
// below the baseline, advance.
struct Natural {
    double InkWidth = 0, InkAscent = 0, Descent = 0, Advance = 0;
};

bool MeasureNatural(FT_Face face, const std::string& text, Natural& n) {
    double pen = 0, x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (char ch : text) {
        if (FT_Load_Char(face, FT_ULong(uint8_t(ch)), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return false;
        FT_BBox box;
        FT_Outline_Get_CBox(&face->glyph->outline, &box);
        x0 = std::min(x0, pen + double(box.xMin));
        x1 = std::max(x1, pen + double(box.xMax));
        y0 = std::min(y0, double(box.yMin));
        y1 = std::max(y1, double(box.yMax));
        pen += double(face->glyph->advance.x);
    }
    n = {x1 - x0, y1, std::max(0.0, -y0), pen};
    return n.InkWidth > 0 && n.InkAscent > 0;
}

// The middle of the run of sizes (26.6, from low to high) whose measure hits
// the target; the size with the nearest measure when none does.
template <typename Measure>
FT_F26Dot6 SearchSize(FT_F26Dot6 low, FT_F26Dot6 high, FT_F26Dot6 step, int target, Measure measure) {
    FT_F26Dot6 first = -1, last = -1, nearest = low;
    int nearest_miss = 1 << 20;
    for (FT_F26Dot6 s = low; s <= high; s += step) {
        const int m = measure(s);
        if (m < 0) continue;
        if (m == target) {
            if (first < 0) first = s;
            last = s;
        } else if (first >= 0) {
            break;
        }
        if (std::abs(m - target) <= nearest_miss) {  // ties go to the larger size: it is clipped
            nearest_miss = std::abs(m - target);
            nearest = s;
        }
    }
    return first >= 0 ? (first + last) / 2 : nearest;
}

}  // namespace

bool DrawFitted(FontFile* font, const std::string& text, int x, int top, int width, int capHeight,
                Coverage& into) {
    FT_Face face = font->Face;
    Natural natural;
    if (!MeasureNatural(face, text, natural)) return false;
    // The advance box maps onto the cell, so the ink keeps the font's side
    // bearings; ink wider than the cell is squeezed to fit.
    const int ink_width = std::clamp(int(std::lround(natural.InkWidth * width / natural.Advance)), 1, width);

    // A descender (the tail of Q, the hook of J) keeps up to three rows and
    // the capitals shrink to make room; the rest of it is cut.
    const int descent = natural.Descent > 0.1 * natural.InkAscent ? 3 : 0;  // not mere overshoot

    // Pixel size estimates from the natural proportions, then the searches.
    const double em = face->units_per_EM;
    const auto down_guess = FT_F26Dot6((capHeight - descent) * em / natural.InkAscent * 64.0);
    const auto across_guess = FT_F26Dot6(ink_width * em / natural.InkWidth * 64.0);
    const FT_F26Dot6 step = std::max<FT_F26Dot6>(2, down_guess / 256);
    Rendered r;
    // Rows drawn: the ascent and at most `descent` rows below the baseline.
    auto drawn_rows = [&](const Rendered& g) { return std::min(g.Height, g.Ascent + descent); };
    const FT_F26Dot6 down = SearchSize(down_guess * 3 / 4, down_guess * 5 / 4, step, capHeight, [&](FT_F26Dot6 s) {
        return RenderAt(face, text, across_guess, s, r) ? drawn_rows(r) : -1;
    });
    const FT_F26Dot6 across = SearchSize(across_guess * 3 / 4, across_guess * 5 / 4, step, ink_width, [&](FT_F26Dot6 s) {
        return RenderAt(face, text, s, down, r) ? r.Width : -1;
    });
    if (!RenderAt(face, text, across, down, r)) return false;

    // Centre the ink across the cell, top row at top; clip to the box.
    const int left = x + (width - std::min(r.Width, width)) / 2;
    for (int y = 0; y < std::min(drawn_rows(r), capHeight); ++y)
        for (int col = 0; col < std::min(r.Width, width); ++col) {
            const int tx = left + col, ty = top + y;
            if (tx < 0 || ty < 0 || tx >= into.Width || ty >= into.Height) continue;
            uint8_t& dst = into.Values[size_t(ty) * size_t(into.Width) + size_t(tx)];
            dst = std::max(dst, r.Values[size_t(y * r.Width + col)]);
        }
    return true;
}

}  // namespace artwork
