#include <string>

#include <gtest/gtest.h>

#include "text/utf8.h"

namespace qx {

namespace {

TEST(Utf8, DecodesOneCharacterAndRefusesWhatIsNotUtf8) {
    const struct {
        std::string bytes;
        char32_t codePoint;
        std::size_t length;
        bool valid;
    } cases[] = {
        {"A", U'A', 1, true},
        {"\xc3\xa9", 0xE9, 2, true},
        {"\xe2\x82\xac", 0x20AC, 3, true},
        {"\xf0\x9f\x98\x80", 0x1F600, 4, true},
        {"\xc2\x9b", 0x9B, 2, true},  // a C1 control, as a character
        {"\xed\xa0\x80", 0xED, 1, false},  // a surrogate
        {"\xed\xbf\xbf", 0xED, 1, false},  // the last surrogate
        {"\xed\x9f\xbf", 0xD7FF, 3, true},  // just below them
        {"\xee\x80\x80", 0xE000, 3, true},  // just above them
        {"\xf4\x8f\xbf\xbf", 0x10FFFF, 4, true},  // the last code point
        {"\xf4\x90\x80\x80", 0xF4, 1, false},  // beyond U+10FFFF
        {"\xe0\x80\xaf", 0xE0, 1, false},  // overlong
        // Each length starts where the one before it ends: a shorter
        // character spelt long is refused, the first of each length is not.
        {"\xe0\x9f\xbf", 0xE0, 1, false},  // U+07FF in three bytes
        {"\xe0\xa0\x80", 0x800, 3, true},
        {"\xf0\x8f\xbf\xbf", 0xF0, 1, false},  // U+FFFF in four bytes
        {"\xf0\x90\x80\x80", 0x10000, 4, true},
        {"\xe2\x82", 0, 0, false},  // cut short
        {"\xe2(", 0xE2, 1, false},
    };
    for (const auto& c : cases) {
        Utf8Char decoded = decodeUtf8(c.bytes);
        EXPECT_EQ(decoded.length, c.length) << c.bytes;
        EXPECT_EQ(decoded.valid, c.valid) << c.bytes;
        if (c.length > 0) {
            EXPECT_EQ(decoded.codePoint, c.codePoint) << c.bytes;
        }
    }
}

}  // namespace

}  // namespace qx
