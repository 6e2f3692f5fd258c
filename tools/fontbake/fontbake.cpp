// Build tool: renders every logical font of the program from Tahoma with
// FreeType into glyph atlases with their metrics (the FONT resources), then
// reads each file back and checks it against FreeType's own rendering. Each
// font is also written as the web page ships it (fontN.web.bin: a crisp one
// packed to bits, platform/text/font_pack.h; the tile fonts with only the
// glyphs a tile shows).
//
// Usage: tessaloom-fontbake OUTDIR regular.ttf bold.ttf
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/text/font_format.h"
#include "platform/text/font_pack.h"

namespace ff = platform::font_format;

namespace {

// Every logical font the program asks for. Ids 1..5 are the game's font
// roles; 6 and 7 are the shell's UI fonts (menus, message boxes, dialog
// controls, the navigation bar title): a 13-pixel cell, the size of the
// handheld's 8-point dialog font, at the face's natural width.
struct FontJob {
    int Id;
    const char* Role;
    int Height;  // cell height, ascent + descent
    int Width;   // average character width; 0 = natural
    int Weight;
    bool Smooth;  // ClearType roles: grey anti-aliasing; others crisp
    const char16_t* WebGlyphs = nullptr;  // the only glyphs the web page draws; null: all
};
// A tile shows a letter, "Qu", a round's number or a banner's letters.
constexpr const char16_t* TileGlyphs = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789u";
constexpr FontJob Jobs[] = {
    {1, "TileFont", 22, 9, 700, true, TileGlyphs},
    {2, "NarrowTileFont", 22, 7, 700, true, TileGlyphs},
    {3, "PanelFont", 16, 6, 400, false, nullptr},
    {4, "StatusFont", 17, 7, 700, false, nullptr},
    {5, "TitleFont", 16, 6, 700, false, nullptr},
    {6, "UiFont", 13, 0, 400, false, nullptr},
    {7, "UiBoldFont", 13, 0, 700, false, nullptr},
};

struct Rendered {
    int Advance = 0, Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<uint8_t> Coverage;  // Width x Height
};

struct Scale {
    int Ascent = 0, Descent = 0, AverageWidth = 0, InternalLeading = 0;
};

bool Fail(const char* what, const FontJob& job) {
    std::fprintf(stderr, "fontbake: %s (%s)\n", what, job.Role);
    return false;
}

// The face's average character width in font units, by the classic OS/2
// definition: the advances of the space and 'a'..'z' weighted by English
// letter frequency (per mille). Wine's xAvgCharWidth averages every glyph
// of a large character set instead and comes out a third wider than what a
// font mapper of the handheld's time matched a logical width against.
double AverageWidthUnits(FT_Face face) {
    static const int weights[27] = {166, 64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                    56,  56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2};
    const char* letters = " abcdefghijklmnopqrstuvwxyz";
    double sum = 0;
    for (int i = 0; i < 27; ++i) {
        if (FT_Load_Char(face, FT_ULong(letters[i]), FT_LOAD_NO_SCALE)) return 0;
        sum += double(face->glyph->advance.x) * weights[i];
    }
    return sum / 1000.0;
}

// Sizes the face for the job. The logical height is the cell height, so the
// em is height x unitsPerEm / (winAscent + winDescent), rounded to whole
// pixels as the handheld's rasteriser did. The logical width is the average
// character width: the x size is scaled so that the face's average width
// (AverageWidthUnits) comes to exactly the asked width.
bool SizeFace(FT_Face face, const FontJob& job, Scale* scale) {
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    double average = AverageWidthUnits(face);
    if (!os2 || os2->usWinAscent + os2->usWinDescent == 0 || average <= 0) return false;
    double upem = face->units_per_EM;
    double cell = double(os2->usWinAscent) + double(os2->usWinDescent);
    long yppem = std::lround(job.Height * upem / cell);
    double xppem = job.Width > 0 ? job.Width * upem / average : double(yppem);
    if (FT_Set_Char_Size(face, FT_F26Dot6(std::lround(xppem * 64)), FT_F26Dot6(yppem * 64), 72, 72)) return false;
    scale->Ascent = int(std::lround(os2->usWinAscent * yppem / upem));
    scale->Ascent = std::min(scale->Ascent, job.Height);
    scale->Descent = job.Height - scale->Ascent;
    scale->AverageWidth = int(std::lround(average * xppem / upem));
    scale->InternalLeading = job.Height - int(yppem);
    return true;
}

// Regular faces use their own hinting (crisp ones hinted for monochrome);
// bold ones are loaded unhinted so they can be widened (RenderGlyph).
FT_Int32 LoadFlags(const FontJob& job) {
    if (job.Weight >= 600) return FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
    return FT_LOAD_DEFAULT | (job.Smooth ? FT_LOAD_TARGET_NORMAL : (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME));
}

bool RenderGlyph(FT_Face face, const FontJob& job, const Scale& scale, char16_t code, Rendered* out) {
    *out = Rendered{};
    if (code == ff::BoxCode) {
        // The box for code units no font covers: an outlined rectangle of the
        // average width from the ascent's top third down to the baseline.
        int w = std::max(3, scale.AverageWidth - 1);
        int h = std::max(3, scale.Ascent * 2 / 3);
        out->Advance = w + 1;
        out->Left = 0;
        out->Top = scale.Ascent - h;
        out->Width = w;
        out->Height = h;
        out->Coverage.assign(size_t(w) * size_t(h), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1) out->Coverage[size_t(y * w + x)] = 255;
        return true;
    }
    FT_UInt index = FT_Get_Char_Index(face, code);
    if (FT_Load_Glyph(face, index, LoadFlags(job))) return false;
    if (job.Weight >= 600) {
        // Wine's bold Tahoma keeps one-pixel stems at these sizes; the
        // handheld's bold had two. Widen the unhinted outline by em/16
        // horizontally (about 0.8 px at 13 px, 1.1 px at 18 px).
        FT_Pos strength = FT_Pos(face->size->metrics.y_ppem) * 4;
        if (FT_Outline_EmboldenXY(&face->glyph->outline, strength, 0)) return false;
    }
    if (FT_Render_Glyph(face->glyph, job.Smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO)) return false;
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    out->Advance = int((slot->advance.x + 32) >> 6);
    out->Left = slot->bitmap_left;
    out->Top = scale.Ascent - slot->bitmap_top;
    out->Width = int(bm.width);
    out->Height = int(bm.rows);
    out->Coverage.assign(size_t(out->Width) * size_t(out->Height), 0);
    for (int y = 0; y < out->Height; ++y) {
        const uint8_t* row = bm.buffer + y * bm.pitch;
        for (int x = 0; x < out->Width; ++x) {
            uint8_t v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0)
                                                            : row[x];
            out->Coverage[size_t(y * out->Width + x)] = v;
        }
    }
    return true;
}

void Put16(std::vector<uint8_t>& b, size_t at, int v) {
    b[at] = uint8_t(v & 0xFF);
    b[at + 1] = uint8_t((v >> 8) & 0xFF);
}

bool Bake(FT_Face face, const FontJob& job, std::vector<uint8_t>* file) {
    Scale scale;
    if (!SizeFace(face, job, &scale)) return Fail("cannot size the face", job);
    std::vector<Rendered> glyphs(ff::GlyphCount);
    for (int i = 0; i < ff::GlyphCount; ++i)
        if (!RenderGlyph(face, job, scale, ff::CodeOfGlyph(i), &glyphs[size_t(i)])) return Fail("cannot render", job);

    // Shelf packing into a 256-pixel-wide atlas, one pixel apart.
    constexpr int AtlasWidth = 256;
    std::vector<int> ax(ff::GlyphCount), ay(ff::GlyphCount);
    int x = 0, y = 0, shelf = 0;
    for (int i = 0; i < ff::GlyphCount; ++i) {
        const Rendered& g = glyphs[size_t(i)];
        if (x + g.Width > AtlasWidth) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        ax[size_t(i)] = x;
        ay[size_t(i)] = y;
        x += g.Width + 1;
        shelf = std::max(shelf, g.Height);
    }
    int atlasHeight = y + shelf;

    int maxWidth = 0;
    for (const Rendered& g : glyphs) maxWidth = std::max(maxWidth, g.Advance);
    size_t atlasAt = ff::HeaderSize + size_t(ff::GlyphCount) * ff::GlyphRecordSize;
    file->assign(atlasAt + size_t(AtlasWidth) * size_t(atlasHeight), 0);
    std::vector<uint8_t>& b = *file;
    std::memcpy(b.data(), ff::Magic, 4);
    Put16(b, 4, ff::Version);
    Put16(b, 6, ff::GlyphCount);
    std::snprintf(reinterpret_cast<char*>(b.data() + 8), ff::FaceNameSize, "%s", "Tahoma");
    Put16(b, 40, job.Height);
    Put16(b, 42, job.Width);
    Put16(b, 44, job.Weight);
    b[46] = job.Smooth ? 1 : 0;
    Put16(b, 48, scale.Ascent);
    Put16(b, 50, scale.Descent);
    Put16(b, 52, scale.AverageWidth);
    Put16(b, 54, maxWidth);
    Put16(b, 56, scale.InternalLeading);
    Put16(b, 58, 0);
    Put16(b, 60, AtlasWidth);
    Put16(b, 62, atlasHeight);
    for (int i = 0; i < ff::GlyphCount; ++i) {
        const Rendered& g = glyphs[size_t(i)];
        size_t at = ff::HeaderSize + size_t(i) * ff::GlyphRecordSize;
        Put16(b, at, ff::CodeOfGlyph(i));
        Put16(b, at + 2, g.Advance);
        Put16(b, at + 4, g.Left);
        Put16(b, at + 6, g.Top);
        Put16(b, at + 8, g.Width);
        Put16(b, at + 10, g.Height);
        Put16(b, at + 12, ax[size_t(i)]);
        Put16(b, at + 14, ay[size_t(i)]);
        for (int r = 0; r < g.Height; ++r)
            std::memcpy(b.data() + atlasAt + size_t(ay[size_t(i)] + r) * AtlasWidth + size_t(ax[size_t(i)]),
                        g.Coverage.data() + size_t(r * g.Width), size_t(g.Width));
    }
    return true;
}

// Reads the written file back through the run-time parser and compares it
// with FreeType: metrics, every glyph's advance and placement, every atlas
// pixel, and the extents of sample lines.
bool Verify(FT_Face face, const FontJob& job, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return Fail("cannot reopen", job);
    std::vector<uint8_t> data;
    uint8_t chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.insert(data.end(), chunk, chunk + n);
    std::fclose(f);
    ff::Header h;
    if (!ff::ParseFont(data, &h)) return Fail("written font does not parse", job);
    Scale scale;
    if (!SizeFace(face, job, &scale)) return Fail("cannot size the face", job);
    if (h.Height != job.Height || h.Ascent + h.Descent != job.Height) return Fail("cell height differs", job);
    if (h.Ascent != scale.Ascent || h.Descent != scale.Descent) return Fail("ascent or descent differs", job);
    if (job.Width > 0 && h.AverageWidth != job.Width) return Fail("average width differs from the asked width", job);
    if (h.Weight != job.Weight || h.Smooth != job.Smooth) return Fail("weight or smoothing differs", job);
    const uint8_t* atlas = ff::Atlas(data);
    for (int i = 0; i < ff::GlyphCount; ++i) {
        Rendered want;
        if (!RenderGlyph(face, job, scale, ff::CodeOfGlyph(i), &want)) return Fail("cannot render", job);
        ff::Glyph g = ff::ReadGlyph(data, i);
        if (g.Advance != want.Advance || g.Left != want.Left || g.Top != want.Top || g.Width != want.Width ||
            g.Height != want.Height)
            return Fail("glyph metrics differ", job);
        for (int r = 0; r < g.Height; ++r)
            if (std::memcmp(atlas + size_t(g.AtlasY + r) * size_t(h.AtlasWidth) + size_t(g.AtlasX),
                            want.Coverage.data() + size_t(r * g.Width), size_t(g.Width)) != 0)
                return Fail("atlas pixels differ", job);
    }
    // Extents: the sum of FreeType's advances for a sample line, through
    // FreeType's own face metrics rather than the records just compared.
    const char16_t sample[] = u"Score: 12345 Tessaloom \u00C9t\u00E9 Qu";
    long ftWidth = 0, bakedWidth = 0;
    for (const char16_t* c = sample; *c; ++c) {
        if (FT_Load_Char(face, *c, LoadFlags(job)))
            return Fail("cannot load", job);
        ftWidth += (face->glyph->advance.x + 32) >> 6;
        bakedWidth += ff::ReadGlyph(data, ff::GlyphIndexOf(*c)).Advance;
    }
    if (ftWidth != bakedWidth) return Fail("sample extent differs", job);
    std::printf("fontbake: font %d %-14s height %d (ascent %d descent %d) average width %d, sample %ld px\n",
                job.Id, job.Role, h.Height, h.Ascent, h.Descent, h.AverageWidth, bakedWidth);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUTDIR regular.ttf bold.ttf\n", argv[0]);
        return 2;
    }
    FT_Library library;
    if (FT_Init_FreeType(&library)) return 1;
    FT_Face faces[2];
    for (int k = 0; k < 2; ++k) {
        if (FT_New_Face(library, argv[2 + k], 0, &faces[k])) {
            std::fprintf(stderr, "fontbake: cannot open %s\n", argv[2 + k]);
            return 1;
        }
    }
    int status = 0;
    for (const FontJob& job : Jobs) {
        FT_Face face = faces[job.Weight >= 600 ? 1 : 0];
        std::vector<uint8_t> file;
        std::string path = std::string(argv[1]) + "/font" + std::to_string(job.Id) + ".bin";
        if (!Bake(face, job, &file)) {
            status = 1;
            continue;
        }
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(file.data(), 1, file.size(), f) != file.size()) {
            std::fprintf(stderr, "fontbake: cannot write %s\n", path.c_str());
            if (f) std::fclose(f);
            status = 1;
            continue;
        }
        std::fclose(f);
        if (!Verify(face, job, path)) {
            std::remove(path.c_str());
            status = 1;
            continue;
        }
        std::vector<uint8_t> web = platform::font_pack::PackFont(file);
        if (web.empty()) {
            web = file;
            if (job.WebGlyphs && !platform::font_pack::KeepOnlyGlyphs(web, job.WebGlyphs)) status = 1;
        }
        const std::string webPath = std::string(argv[1]) + "/font" + std::to_string(job.Id) + ".web.bin";
        f = std::fopen(webPath.c_str(), "wb");
        const bool written = f && std::fwrite(web.data(), 1, web.size(), f) == web.size();
        if (f && std::fclose(f) != 0) status = 1;
        if (!written || platform::font_pack::IsPacked(web) != !job.Smooth ||
            (!job.Smooth && platform::font_pack::UnpackFont(web) != file)) {
            std::fprintf(stderr, "fontbake: cannot write %s as it unpacks\n", webPath.c_str());
            status = 1;
        }
    }
    FT_Done_Face(faces[0]);
    FT_Done_Face(faces[1]);
    FT_Done_FreeType(library);
    return status;
}
