// UTF-8 decoding for resource texts and typed text, and encoding for texts
// the program writes out.
#include "platform/text/utf8.h"

namespace platform {

// Converts one code point at a time. Both Utf8ToUtf16 overloads walk the bytes through DecodeUtf8,
// which does the checking and moves the index, and pass the result to Encode; its callback lets
// one overload grow a string while the other watches a fixed capacity. In the other direction
// Utf16ToUtf8 joins surrogate pairs and AppendUtf8 writes one to four bytes.
bool DecodeUtf8(std::string_view s, size_t& i, char32_t& cp) {
    if (i >= s.size()) return false;
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    size_t extra;
    char32_t value;
    char32_t minimum;
    if (lead < 0x80) {
        cp = lead;
        ++i;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        return false;
    }
    // Subtracting cannot wrap, as i is below the size here; a three-byte sequence with two bytes
    // left fails on 2 <= 2.
    if (s.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) return false;
        // Each following byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    cp = value;
    i += extra + 1;
    return true;
}

namespace {

// Appends one code point as one or two code units through `put`.
template <typename Put>
bool Encode(char32_t cp, Put put) {
    if (cp < 0x10000) return put(static_cast<char16_t>(cp), u'\0', 1);
    cp -= 0x10000;
    // 0x1F600 leaves 0xF600, which splits into D83D and DE00.
    return put(static_cast<char16_t>(0xD800 + (cp >> 10)), static_cast<char16_t>(0xDC00 + (cp & 0x3FF)), 2);
}

}  // namespace

bool Utf8ToUtf16(std::string_view text, std::u16string& out) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp;
        // On failure `out` keeps what was decoded before the malformed sequence.
        if (!DecodeUtf8(text, i, cp)) return false;
        Encode(cp, [&](char16_t a, char16_t b, int n) {
            out += a;
            if (n == 2) out += b;
            return true;
        });
    }
    return true;
}

bool Utf8ToUtf16(std::string_view text, char16_t* out, size_t capacity) {
    // Not even the terminator fits, so `out` is left untouched.
    if (capacity == 0) return false;
    size_t used = 0;
    size_t i = 0;
    bool fits = true;
    while (i < text.size()) {
        char32_t cp;
        if (!DecodeUtf8(text, i, cp)) {
            out[used] = 0;
            return false;
        }
        if (!fits) continue;  // keep validating the rest
        fits = Encode(cp, [&](char16_t a, char16_t b, int n) {
            // The >= keeps one unit for the terminator: with capacity 4 and two units used, a pair
            // is refused whole, while a single unit still fits.
            if (used + n >= capacity) return false;
            out[used++] = a;
            if (n == 2) out[used++] = b;
            return true;
        });
    }
    out[used] = 0;
    return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // The ++i consumes the low half, so the loop goes on after the pair.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        AppendUtf8(out, cp);
    }
    return out;
}

}  // namespace platform
