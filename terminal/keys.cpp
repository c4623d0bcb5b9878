#include "terminal/keys.h"

#include "text/grapheme.h"

namespace {

constexpr unsigned char kEscape = 0x1B;

// One grapheme: a character and all that joins it.
KeyScan scanGraphemeKey(std::string_view bytes) {
    GraphemeScan grapheme = scanGrapheme(bytes);
    return {grapheme.length, grapheme.complete};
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

KeyScan scanKey(std::string_view bytes) {
    if (bytes.empty()) return {0, false};
    unsigned char first = bytes[0];
    if (first == kEscape) return scanEscape(bytes);
    if (first < 0x20 || first == 0x7F) return {1, true};
    return scanGraphemeKey(bytes);
}
