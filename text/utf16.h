#pragma once
// UTF-16, the text of the Windows console's calls, to and from the UTF-8
// the program holds everywhere else. Neither way fails: what cannot be
// converted becomes U+FFFD, the replacement character, as a terminal shows
// a byte that is not UTF-8.

#include <string>
#include <string_view>

namespace qx {

constexpr bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The UTF-8 of UTF-16 text: a high surrogate followed by a low one is one
// character beyond the Basic Multilingual Plane; a surrogate without its
// partner becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view units);

// The UTF-16 of UTF-8 text: each byte that starts no valid character, and a
// character cut short at the end, becomes one U+FFFD, as `columnsOf` counts
// them.
std::u16string utf16FromUtf8(std::string_view bytes);

}  // namespace qx
