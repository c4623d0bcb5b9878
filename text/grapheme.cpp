#include "text/grapheme.h"

#include "text/utf8.h"

namespace {

// How a code point joins the one before it on the screen.
enum class Joining {
    None,      // starts a new grapheme
    Extend,    // combining mark, variation selector, skin tone, tag
    Joiner,    // zero-width joiner: the next character joins as well
    Regional,  // regional indicator: two make one flag
};

struct Range {
    char32_t first, last;
    Joining joining;
};

// The characters that join the one before them, in code point order.
constexpr Range kJoiningRanges[] = {
    {0x0300, 0x036F, Joining::Extend},    // combining diacritical marks
    {0x0483, 0x0489, Joining::Extend},    // Cyrillic combining marks
    {0x0591, 0x05BD, Joining::Extend},    // Hebrew points
    {0x0610, 0x061A, Joining::Extend},    // Arabic marks
    {0x064B, 0x065F, Joining::Extend},
    {0x0900, 0x0903, Joining::Extend},    // Devanagari signs
    {0x093A, 0x094F, Joining::Extend},
    {0x1AB0, 0x1AFF, Joining::Extend},    // combining marks, extended
    {0x1DC0, 0x1DFF, Joining::Extend},    // combining marks, supplement
    {0x200C, 0x200C, Joining::Extend},    // zero-width non-joiner
    {0x200D, 0x200D, Joining::Joiner},    // zero-width joiner
    {0x20D0, 0x20FF, Joining::Extend},    // combining marks for symbols, keycap
    {0xFE00, 0xFE0F, Joining::Extend},    // variation selectors
    {0xFE20, 0xFE2F, Joining::Extend},    // combining half marks
    {0x1F1E6, 0x1F1FF, Joining::Regional},
    {0x1F3FB, 0x1F3FF, Joining::Extend},  // skin tones
    {0xE0020, 0xE007F, Joining::Extend},  // tags (subdivision flags)
    {0xE0100, 0xE01EF, Joining::Extend},  // variation selectors, supplement
};

Joining joiningOf(char32_t codePoint) {
    for (const Range& range : kJoiningRanges) {
        if (codePoint < range.first) break;
        if (codePoint <= range.last) return range.joining;
    }
    return Joining::None;
}

}  // namespace

GraphemeScan scanGrapheme(std::string_view bytes) {
    if (bytes.empty()) return {0, false};
    Utf8Char first = decodeUtf8(bytes);
    if (first.length == 0) return {bytes.size(), false};
    if (!first.valid) return {1, true};
    std::size_t end = first.length;
    Joining previous = joiningOf(first.codePoint);
    int regionals = previous == Joining::Regional ? 1 : 0;
    for (;;) {
        if (end == bytes.size()) return {end, false};
        Utf8Char next = decodeUtf8(bytes.substr(end));
        if (next.length == 0) return {end, false};
        if (!next.valid) return {end, true};
        Joining joining = joiningOf(next.codePoint);
        bool joins = previous == Joining::Joiner || joining == Joining::Extend ||
                     joining == Joining::Joiner || (joining == Joining::Regional && regionals == 1);
        if (!joins) return {end, true};
        if (joining == Joining::Regional) ++regionals;
        previous = joining;
        end += next.length;
    }
}

std::size_t graphemeLength(std::string_view text) {
    if (text.empty()) return 0;
    GraphemeScan grapheme = scanGrapheme(text);
    return grapheme.length > 0 ? grapheme.length : 1;
}
