#include "text/width.h"

#include <utility>

#include "text/grapheme.h"
#include "text/utf8.h"

namespace {

// The characters that take two columns, in code point order.
constexpr std::pair<char32_t, char32_t> kWideRanges[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x2614, 0x2615},   {0x2648, 0x2653},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// A grapheme is as wide as its first character.
std::size_t graphemeColumns(std::string_view grapheme) {
    Utf8Char first = decodeUtf8(grapheme);
    if (first.length == 0 || !first.valid) return 1;  // shown as one replacement
    char32_t c = first.codePoint;
    if (isControl(c)) return 0;
    for (const auto& [low, high] : kWideRanges) {
        if (c < low) break;
        if (c <= high) return 2;
    }
    return 1;
}

}  // namespace

std::size_t columnsOf(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = graphemeLength(text.substr(at));
        columns += graphemeColumns(text.substr(at, length));
        at += length;
    }
    return columns;
}
