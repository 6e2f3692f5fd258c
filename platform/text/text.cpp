// Fonts: the baked fonts found among the resources, matching logical fonts
// against them, metrics and extents.
#include <cctype>
#include <cstdlib>

#include "platform/draw/gfx_internal.h"
#include "platform/system/resources.h"
#include "platform/text/text_internal.h"

namespace platform {
namespace {

constexpr int MaxBakedFonts = 16;
// The shell's UI fonts among the baked ones (tools/fontbake).
constexpr int UiFontId = 6;
constexpr int UiBoldFontId = 7;

struct FontTable {
    Font Items[MaxBakedFonts];
    int Count = 0;
    const ResourceEntry* Source = nullptr;  // the table the fonts were read from
    size_t SourceSize = 0;
};
FontTable fonts;

// Reads the FONT resources again whenever the resource table changed (tests
// may override it); damaged fonts are skipped.
const FontTable& Fonts() {
    std::span<const ResourceEntry> all = AllResources();
    if (fonts.Source == all.data() && fonts.SourceSize == all.size()) return fonts;
    fonts.Count = 0;
    fonts.Source = all.data();
    fonts.SourceSize = all.size();
    for (const ResourceEntry& entry : all) {
        if (entry.Type != "FONT" || fonts.Count == MaxBakedFonts) continue;
        Font& f = fonts.Items[fonts.Count];
        if (!font_format::ParseFont(entry.Bytes, &f.Info)) continue;
        f.Id = entry.Id;
        f.Data = entry.Bytes;
        f.Atlas = font_format::Atlas(entry.Bytes);
        ++fonts.Count;
    }
    return fonts;
}

bool SameFace(std::string_view a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && b[i] == 0;
}

bool Smoothed(FontQuality q) { return q == FontQuality::Antialiased || q == FontQuality::ClearType; }

// Lower is nearer. Height dominates, then weight class, width, smoothing.
long Distance(const FontSpec& spec, const Font& f) {
    const font_format::Header& h = f.Info;
    int height = spec.Height;
    int have = h.Height;
    if (height < 0) {  // a negative height asks for the em (character) height
        height = -height;
        have = h.Height - h.InternalLeading;
    } else if (height == 0) {
        height = 13;
    }
    long d = std::labs(long(height - have)) * 1000000;
    d += ((spec.Weight >= 600) != (h.Weight >= 600)) ? 100000 : 0;
    if (spec.Width > 0) d += std::labs(long(spec.Width - h.AverageWidth)) * 1000;
    else d += h.RequestedWidth > 0 ? 10 : 0;  // natural width preferred
    d += Smoothed(spec.Quality) != h.Smooth ? 100 : 0;
    return d;
}

Font* FontById(int id) {
    const FontTable& table = Fonts();
    for (int i = 0; i < table.Count; ++i)
        if (table.Items[i].Id == id) return &fonts.Items[i];
    return table.Count > 0 ? &fonts.Items[0] : nullptr;
}

}  // namespace

Font* CreateFont(const FontSpec& spec) {
    const FontTable& table = Fonts();
    bool anySameFace = false;
    for (int i = 0; i < table.Count; ++i) anySameFace |= SameFace(spec.Face, table.Items[i].Info.Face);
    Font* best = nullptr;
    long bestDistance = 0;
    for (int i = 0; i < table.Count; ++i) {
        Font& f = fonts.Items[i];
        if (anySameFace && !SameFace(spec.Face, f.Info.Face)) continue;
        long d = Distance(spec, f);
        if (!best || d < bestDistance) {
            best = &f;
            bestDistance = d;
        }
    }
    return best;
}

Font* StockFont(StockFontKind kind) {
    return FontById(kind == StockFontKind::UiBold ? UiBoldFontId : UiFontId);
}

// Baked fonts live for the program; a created font is a view of one.
void ReleaseFont(Font*) {}

TextMetrics FontMetrics(const Font* font) {
    if (!font) return TextMetrics{};
    const font_format::Header& h = font->Info;
    return TextMetrics{h.Height,   h.Ascent,          h.Descent,         h.AverageWidth,
                       h.MaxWidth, h.InternalLeading, h.ExternalLeading, h.Weight};
}

bool GetTextMetrics(const DrawContext* dc, TextMetrics* out) {
    if (!dc || !dc->CurrentFont || !out) return false;
    *out = FontMetrics(dc->CurrentFont);
    return true;
}

Size TextExtentFit(const DrawContext* dc, std::u16string_view text, int maxWidth, int* fit) {
    Size size = TextExtent(dc, text);
    if (!fit) return size;
    // The leading characters whose advances, summed, stay within maxWidth.
    *fit = 0;
    if (!dc || !dc->CurrentFont) return size;
    int sum = 0;
    for (char16_t c : text) {
        sum += dc->CurrentFont->GlyphOf(c).Advance;
        if (sum > maxWidth) break;
        ++*fit;
    }
    return size;
}

Size TextExtent(const DrawContext* dc, std::u16string_view text) {
    const Font* font = dc ? dc->CurrentFont : nullptr;
    if (!font) return Size{0, 0};
    int width = 0;
    for (char16_t c : text) width += font->GlyphOf(c).Advance;
    return Size{width, font->Info.Height};
}

}  // namespace platform
