/*
 * Both ways pass through code points: surrogate pairs are joined and written as UTF-8, or UTF-8 is
 * decoded by shownCharacter and written as one or two units.
 */
#include "text/utf16.h"

#include "text/utf8.h"

namespace qx {

namespace {

void appendUtf8(char32_t codePoint, std::string& out) {
    auto byte = [&out](char32_t bits) { out += static_cast<char>(bits); };
    if (codePoint < 0x80) {
        byte(codePoint);
    } else if (codePoint < 0x800) {
        byte(0xC0 | codePoint >> 6);
        byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // U+20AC becomes E2 82 AC: its top four bits, then six and six.
        byte(0xE0 | codePoint >> 12);
        byte(0x80 | (codePoint >> 6 & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    } else {
        byte(0xF0 | codePoint >> 18);
        byte(0x80 | (codePoint >> 12 & 0x3F));
        byte(0x80 | (codePoint >> 6 & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    }
}

void appendUtf16(char32_t codePoint, std::u16string& out) {
    if (codePoint < 0x10000) {
        out += static_cast<char16_t>(codePoint);
        return;
    }
    // U+1F600 leaves the offset 0xF600, whose top ten bits (0x3D) and low ten (0x200) give D83D
    // DE00.
    char32_t offset = codePoint - 0x10000;
    out += static_cast<char16_t>(0xD800 + (offset >> 10));
    out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
}

}  // namespace

std::string utf8FromUtf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t unit = units[i];
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            // The ++i takes the low half too, so the loop does not meet it again as a lone one.
            appendUtf8(0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00), out);
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            // Only this unit is replaced; the one after it is read afresh.
            appendUtf8(kReplacementCharacter, out);
        } else {
            appendUtf8(unit, out);
        }
    }
    return out;
}

std::u16string utf16FromUtf8(std::string_view bytes) {
    std::u16string out;
    // Enough for any input: no character takes more units than it has bytes.
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        Utf8Char character = shownCharacter(bytes);
        appendUtf16(character.codePoint, out);
        bytes.remove_prefix(character.length);
    }
    return out;
}

}  // namespace qx
