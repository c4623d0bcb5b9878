#include "console/keys.h"

#include <utility>


namespace {

constexpr unsigned char kEscape = 0x1B;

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

// The characters that take two columns, in code point order.
constexpr std::pair<char32_t, char32_t> kWideRanges[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x2614, 0x2615},   {0x2648, 0x2653},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// One grapheme: a character and all that joins it.
KeyScan scanGrapheme(std::string_view bytes) {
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

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

// A control sequence after its introducer (ESC [ or ESC O): parameter bytes,
// intermediate bytes, one final byte.
KeyScan scanSequence(std::string_view bytes, std::size_t start) {
    std::size_t at = start;
    while (at < bytes.size() && inRange(bytes[at], 0x30, 0x3F)) ++at;
    while (at < bytes.size() && inRange(bytes[at], 0x20, 0x2F)) ++at;
    if (at == bytes.size()) return {at, false};
    if (inRange(bytes[at], 0x40, 0x7E)) return {at + 1, true};
    return {at, true};  // malformed: the odd byte is a key of its own
}

KeyScan scanEscape(std::string_view bytes) {
    if (bytes.size() == 1) return {1, false};  // a lone Esc, unless more follows
    unsigned char second = bytes[1];
    if (second == '[') {
        if (bytes.size() == 2) return {2, false};
        if (bytes[2] == '[')  // the Linux console's F1 to F5: ESC [ [ A to E
            return bytes.size() == 3 ? KeyScan{3, false} : KeyScan{4, true};
        return scanSequence(bytes, 2);
    }
    if (second == 'O') return bytes.size() == 2 ? KeyScan{2, false} : scanSequence(bytes, 2);
    // Alt with a key: Esc before the key's own bytes.
    KeyScan key = scanKey(bytes.substr(1));
    return {1 + key.length, key.complete};
}

}  // namespace

Utf8Char decodeUtf8(std::string_view bytes) {
    unsigned char lead = bytes[0];
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4) return {lead, 1, false};
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size()) return {0, 0, false};
        unsigned char byte = bytes[i];
        if ((byte & 0xC0) != 0x80) return {lead, 1, false};
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    bool valid = codePoint >= kSmallest[length] && codePoint <= 0x10FFFF &&
                 !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
    if (!valid) return {lead, 1, false};
    return {codePoint, length, true};
}

Joining joiningOf(char32_t codePoint) {
    for (const Range& range : kJoiningRanges) {
        if (codePoint < range.first) break;
        if (codePoint <= range.last) return range.joining;
    }
    return Joining::None;
}

KeyScan scanKey(std::string_view bytes) {
    if (bytes.empty()) return {0, false};
    unsigned char first = bytes[0];
    if (first == kEscape) return scanEscape(bytes);
    if (first < 0x20 || first == 0x7F) return {1, true};
    return scanGrapheme(bytes);
}

std::size_t graphemeLength(std::string_view text) {
    if (text.empty()) return 0;
    KeyScan grapheme = scanGrapheme(text);
    return grapheme.length > 0 ? grapheme.length : 1;
}

int displayWidth(std::string_view grapheme) {
    Utf8Char first = decodeUtf8(grapheme);
    if (first.length == 0 || !first.valid) return 1;  // shown as one replacement
    char32_t c = first.codePoint;
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return 0;
    for (const auto& [low, high] : kWideRanges) {
        if (c < low) break;
        if (c <= high) return 2;
    }
    return 1;
}
