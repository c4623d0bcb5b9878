/*
 * decodeUtf8 tells a bad byte (length 1) from a character cut short (length 0); shownCharacter
 * turns both into U+FFFD with a length a caller can step by.
 */
#include "text/utf8.h"

namespace qx {

Utf8Char decodeUtf8(std::string_view bytes) {
    // The text must not be empty.
    unsigned char lead = bytes[0];
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // F5 to FF get length 3 above, so they are turned away here.
    if (length == 0 || lead > 0xF4) return {lead, 1, false};
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size()) return {0, 0, false};
        unsigned char byte = bytes[i];
        if ((byte & 0xC0) != 0x80) return {lead, 1, false};
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    // The smallest code point each length may carry: E0 80 80 decodes to 0, under 0x800, and is
    // refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    bool valid = codePoint >= kSmallest[length] && codePoint <= 0x10FFFF &&
                 !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
    if (!valid) return {lead, 1, false};
    return {codePoint, length, true};
}

Utf8Char shownCharacter(std::string_view text) {
    Utf8Char character = decodeUtf8(text);
    if (character.length == 0) return {kReplacementCharacter, text.size(), false};
    if (!character.valid) character.codePoint = kReplacementCharacter;
    return character;
}

}  // namespace qx
