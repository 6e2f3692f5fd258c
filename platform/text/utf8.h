// UTF-8 to UTF-16 for texts that come from outside (resource text files,
// typed script text), and back for texts that go out (diagnostics, recorded
// scripts); UI text is UTF-16 inside the program.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Decodes the code point at text[i] and advances i past it. False for a
// malformed, overlong, surrogate or out-of-range sequence (i is then left).
bool DecodeUtf8(std::string_view text, size_t& i, char32_t& codePoint);

// The whole text; false when any of it is malformed.
bool Utf8ToUtf16(std::string_view text, std::u16string& out);

// Into a fixed buffer of `capacity` code units, always terminated; a text
// that does not fit is cut before a whole code point. False when malformed.
bool Utf8ToUtf16(std::string_view text, char16_t* out, size_t capacity);

// Appends one code point (below 0x110000, not a surrogate) as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

// The whole UTF-16 text as UTF-8; a surrogate pair makes one code point.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace platform
