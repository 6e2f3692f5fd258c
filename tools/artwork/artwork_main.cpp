// Build-time tool: draws the game's artwork from a bold TrueType font and
// writes it as resource files: the four glyph strips (bitmaps 102..105), the
// time icon (bitmap 101), the program icon in its desktop sizes and the web
// page's (with a maskable one), and a magnified preview of the strips for checking them by eye.
// Usage: tessaloom-artwork OUTDIR FONT.ttf
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "glyph_fit.h"
#include "image_files.h"
#include "program_icon.h"
#include "ui/tile_glyphs.h"

namespace {

using artwork::Coverage;
using artwork::IndexedImage;
using artwork::Rgb;

struct StripColours {
    int Id;
    Rgb Background;
    Rgb Ink;
    bool Selected;  // light ink on dark ground: edges lean further toward the ink
};

constexpr StripColours Strips[] = {
    {102, {0xE5, 0xD1, 0xA9}, {0x00, 0x00, 0x00}, false},
    {103, {0x6A, 0x61, 0x4F}, {0xE5, 0xD1, 0xA9}, true},
    {104, {0xEE, 0xCC, 0x77}, {0x00, 0x00, 0x00}, false},
    {105, {0x66, 0x66, 0x33}, {0xEE, 0xCC, 0x77}, true},
};

// Entry i is i fifteenths of the way from the background to the ink.
std::array<Rgb, 16> BlendPalette(Rgb background, Rgb ink) {
    std::array<Rgb, 16> palette{};
    auto mix = [](uint8_t a, uint8_t b, int i) { return uint8_t((a * (15 - i) + b * i + 7) / 15); };
    for (int i = 0; i < 16; ++i)
        palette[size_t(i)] = {mix(background.R, ink.R, i), mix(background.G, ink.G, i), mix(background.B, ink.B, i)};
    return palette;
}

// Coverage to a palette index. Both looks ink the same pixels; the selected
// one lifts the partial edges, since light strokes on a dark ground read thinner.
uint8_t InkIndex(uint8_t coverage, bool selected) {
    const int plain = (coverage * 15 + 127) / 255;
    if (!selected || plain == 0) return uint8_t(plain);
    const int lifted = int(std::lround(15.0 * std::pow(coverage / 255.0, 0.6)));
    return uint8_t(std::clamp(lifted, plain, 15));
}

bool DrawStrip(artwork::FontFile* font, Coverage& strip) {
    for (int k = 0; k < 26; ++k) {
        const std::string text = k == 16 ? "Qu" : std::string(1, char('A' + k));
        if (!artwork::DrawFitted(font, text, GlyphBounds[size_t(k)], 0, GlyphWidth(k), GlyphCapHeight, strip))
            return false;
    }
    return true;
}

// TIME, 21 by 7; 'X' is ink (palette index 0).
constexpr const char* TimeIconRows[7] = {
    "XXXXX..X..X...X..XXXX", "..X....X..XX.XX..X...", "..X....X..X.X.X..X...", "..X....X..X...X..XXXX",
    "..X....X..X...X..X...", "..X....X..X...X..X...", "..X....X..X...X..XXXX",
};

bool WriteTimeIcon(const std::string& dir) {
    IndexedImage image{21, 7, std::vector<uint8_t>(21 * 7)};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 21; ++x) image.Pixels[size_t(y * 21 + x)] = TimeIconRows[y][x] == 'X' ? 0 : 1;
    return artwork::WriteBmp1(dir + "/time_icon_101.bmp", image, {Rgb{0, 0, 0}, Rgb{0xFF, 0xFF, 0xFF}});
}

// The four strips one above the other, each pixel a 6 by 6 block.
bool WritePreview(const std::string& dir, const IndexedImage (&indexed)[4]) {
    constexpr int scale = 6;
    artwork::RgbaImage preview;
    preview.Width = GlyphStripWidth * scale;
    preview.Height = GlyphStripHeight * 4 * scale;
    preview.Pixels.assign(size_t(preview.Width) * size_t(preview.Height) * 4, 0xFF);
    for (int s = 0; s < 4; ++s) {
        const auto palette = BlendPalette(Strips[s].Background, Strips[s].Ink);
        for (int y = 0; y < preview.Height / 4; ++y)
            for (int x = 0; x < preview.Width; ++x) {
                const Rgb c = palette[indexed[s].Pixels[size_t((y / scale) * GlyphStripWidth + x / scale)]];
                uint8_t* p = &preview.Pixels[(size_t(s * preview.Height / 4 + y) * size_t(preview.Width) + size_t(x)) * 4];
                p[0] = c.R;
                p[1] = c.G;
                p[2] = c.B;
            }
    }
    return artwork::WritePng(dir + "/glyph_strips_preview.png", preview);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tessaloom-artwork OUTDIR FONT.ttf\n");
        return 2;
    }
    const std::string dir = argv[1];
    artwork::FontFile* font = artwork::OpenFont(argv[2]);
    if (!font) {
        std::fprintf(stderr, "tessaloom-artwork: cannot open font %s\n", argv[2]);
        return 1;
    }
    Coverage strip = artwork::MakeCoverage(GlyphStripWidth, GlyphStripHeight);
    bool ok = DrawStrip(font, strip);
    IndexedImage indexed[4];
    for (int s = 0; ok && s < 4; ++s) {
        indexed[s] = {GlyphStripWidth, GlyphStripHeight, std::vector<uint8_t>(strip.Values.size())};
        for (size_t i = 0; i < strip.Values.size(); ++i)
            indexed[s].Pixels[i] = InkIndex(strip.Values[i], Strips[s].Selected);
        ok = artwork::WriteBmp4(dir + "/glyphs_" + std::to_string(Strips[s].Id) + ".bmp", indexed[s],
                                BlendPalette(Strips[s].Background, Strips[s].Ink));
    }
    ok = ok && WritePreview(dir, indexed) && WriteTimeIcon(dir);
    for (int size : artwork::ProgramIconSizes) {
        if (!ok) break;
        ok = artwork::WritePng(dir + "/tessaloom_" + std::to_string(size) + ".png", artwork::DrawProgramIcon(font, size));
    }
    // The web page's icons (its manifest names them).
    for (int size : artwork::WebIconSizes) {
        if (!ok) break;
        ok = artwork::WritePng(dir + "/tessaloom_" + std::to_string(size) + ".png", artwork::DrawProgramIcon(font, size));
    }
    ok = ok && artwork::WritePng(dir + "/tessaloom_maskable_512.png", artwork::DrawMaskableIcon(font, 512));
    // The program's icon (resource ICON 100, the 16-pixel size) for builds
    // without libpng: laid on the windows' white ground.
    ok = ok && artwork::WriteLaidBmp(dir + "/tessaloom_16_laid.bmp", artwork::DrawProgramIcon(font, 16),
                                     Rgb{0xFF, 0xFF, 0xFF});
    artwork::CloseFont(font);
    if (!ok) {
        std::fprintf(stderr, "tessaloom-artwork: could not draw or write the artwork in %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
