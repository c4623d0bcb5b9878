#pragma once
// Decoding UTF-8 one character at a time, as typed or as stored.

#include <cstddef>
#include <string_view>

namespace qx {

// The code point of the UTF-8 character at the start of `bytes` and its
// length; a byte that starts no valid character decodes as itself with
// length 1 and valid false; a character cut short has length 0.
struct Utf8Char {
    char32_t codePoint;
    std::size_t length;
    bool valid;
};
Utf8Char decodeUtf8(std::string_view bytes);

// What a terminal shows in place of what is not UTF-8.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character at the start of a whole text, as a terminal shows it: a
// byte that starts no valid character, and a character cut short at the
// end, show as one replacement character each (valid false, the code point
// U+FFFD). The length is at least 1 when the text is not empty.
Utf8Char shownCharacter(std::string_view text);

// C0 controls, DEL and C1 controls: characters that drive a terminal
// rather than show.
constexpr bool isControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

}  // namespace qx
