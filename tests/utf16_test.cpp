#include <string>

#include <gtest/gtest.h>

#include "text/utf16.h"
#include "text/utf8.h"

namespace qx {

namespace {

TEST(Utf16, ToUtf8JoinsSurrogatePairsAndReplacesLoneSurrogates) {
    const struct {
        std::u16string units;
        std::string bytes;
    } cases[] = {
        {u"Bob", "Bob"},
        {u"Jos\u00e9 M\u00fcller", "Jos\xc3\xa9 M\xc3\xbcller"},
        {u"\u0395\u03bb\u03ad\u03bd\u03b7 \u0418\u0432\u0430\u043d", "\xce\x95\xce\xbb\xce\xad\xce\xbd\xce\xb7 \xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd"},
        {u"\u5c71\u7530", "\xe5\xb1\xb1\xe7\x94\xb0"},
        {u"\uffff", "\xef\xbf\xbf"},
        {u"\U0001F600", "\xf0\x9f\x98\x80"},  // one emoji, two units, one character
        {std::u16string{0xD83D, 0xDE00}, "\xf0\x9f\x98\x80"},
        {u"a\U0001FAE0b", "a\xf0\x9f\xab\xa0" "b"},
        {u"\U0010FFFF", "\xf4\x8f\xbf\xbf"},  // U+10FFFF, the last code point
        {u"\U00010000", "\xf0\x90\x80\x80"},  // U+10000, the first beyond the plane
        {std::u16string(1, 0xD83D), "\xef\xbf\xbd"},  // a high surrogate at the end
        {std::u16string{0xD83D, u'x'}, "\xef\xbf\xbdx"},
        {std::u16string{u'x', 0xDE00}, "x\xef\xbf\xbd"},  // a low surrogate alone
        {std::u16string{0xDE00, 0xD83D}, "\xef\xbf\xbd\xef\xbf\xbd"},  // the halves the wrong way round
        {std::u16string{0xD83D, 0xD83D, 0xDE00}, "\xef\xbf\xbd\xf0\x9f\x98\x80"},
        {std::u16string(1, u'\0'), std::string(1, '\0')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8FromUtf16(c.units), c.bytes) << c.bytes;
    }
}

TEST(Utf16, FromUtf8ReplacesEachByteThatIsNotUtf8) {
    const struct {
        std::string bytes;
        std::u16string units;
    } cases[] = {
        {"", u""},
        {"Bob", u"Bob"},
        {"Jos\xc3\xa9", u"Jos\u00e9"},
        {"\xe0\xb8\xaa\xe0\xb8\xa1", u"\u0e2a\u0e21"},
        {"\xf0\x9f\x98\x80", u"\U0001F600"},  // beyond the plane: a surrogate pair
        {"\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
        {"a\xffz", u"a\ufffdz"},
        {"\xc0\xaf", u"\ufffd\ufffd"},  // overlong: neither byte starts a character
        {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},  // a surrogate written as UTF-8
        {"\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},  // beyond U+10FFFF
        {"\xe2(", u"\ufffd("},
        {"ok\xe2\x82", u"ok\ufffd"},  // cut short at the end
        {"\xf0\x9f\x98", u"\ufffd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf16FromUtf8(c.bytes), c.units) << c.bytes;
    }
}

// Every code point there is goes through both ways and back, and its UTF-8
// is what the decoder reads as that code point.
TEST(Utf16, EveryCodePointRoundTrips) {
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        if (isHighSurrogate(codePoint) || isLowSurrogate(codePoint)) continue;
        std::u16string units;
        if (codePoint < 0x10000) {
            units = std::u16string(1, static_cast<char16_t>(codePoint));
        } else {
            units = {static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)),
                     static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF))};
        }
        std::string bytes = utf8FromUtf16(units);
        Utf8Char decoded = decodeUtf8(bytes);
        ASSERT_TRUE(decoded.valid && decoded.length == bytes.size() && decoded.codePoint == codePoint)
            << std::hex << static_cast<unsigned long>(codePoint);
        ASSERT_EQ(utf16FromUtf8(bytes), units) << std::hex << static_cast<unsigned long>(codePoint);
    }
}

}  // namespace

}  // namespace qx
