/*
 * Checks how many terminal columns text takes, at two levels: columnsOf for whole strings, then
 * codePointWidth for single code points. Both tests walk a table whose first field describes the
 * row, and a failure prints that description, since some of the texts are controls or not UTF-8
 * and would not read well in a message.
 */
#include <string>

#include <gtest/gtest.h>

#include "utf8_text.h"
#include "text/width.h"

namespace qx {

namespace {

TEST(Width, RealTextsTakeTheColumnsTerminalsDrawThemIn) {
    // The totals add up code point by code point, not by what a reader sees as one character. The
    // astronaut is x 1, person 2, joiner 0 and rocket 2, so 5, where a single joined picture would
    // make it 3. The Thai text has six code points, two of them nonspacing marks that add nothing,
    // so 4, while all five of the Hindi ones count.
    const struct {
        const char* what;
        // Bytes that can never be UTF-8 count one by one, but a character cut short counts once as
        // a whole: "a\xe2\x82" is 2 columns, not 3.
        std::string text;
        std::size_t columns;
    } cases[] = {
        {"a name and a melting face, an emoji of Unicode 14", "Ana \U0001FAE0", 6},
        {"sparkles and a check mark, emoji among older symbols", "Jo \u2728\u2705", 7},
        {"a flag: two regional indicators of one column each", "Olena \U0001F1FA\U0001F1E6", 8},
        {"an astronaut: person, ZWJ, rocket", utf8Of(U"x\U0001F9D1\u200D\U0001F680"), 5},
        {"Thai with vowel and tone marks above", utf8Of(U"\u0E2A\u0E21\u0E1A\u0E31\u0E15\u0E34"), 4},
        {"Hindi: the vowel signs i and aa are spacing marks", utf8Of(U"\u0915\u093F\u0924\u093E\u092C"), 5},
        {"Korean typed as conjoining jamo", utf8Of(U"\u1112\u1161\u11AB\u1100\u1173\u11AF"), 4},
        {"ka and the combining voicing mark", utf8Of(U"\u304B\u3099"), 2},
        {"a letter with a combining acute", utf8Of(U"e\u0301"), 1},
        {"a zero-width space between letters", utf8Of(U"a\u200Bb"), 2},
        {"a soft hyphen shows as a hyphen", utf8Of(U"co\u00ADop"), 5},
        {"Tangut, Nushu and a Kana supplement", utf8Of(U"\U00017000\U0001B170\U0001B000"), 6},
        {"high voltage and mahjong red dragon", utf8Of(U"\u26A1\U0001F004"), 4},
        {"a smiling face drawn as text", utf8Of(U"\u263A"), 1},
        {"bytes that are not UTF-8, one column each", "a\xff\xc0\xaf", 4},
        {"a character cut short at the end", "a\xe2\x82", 2},
        {"C0 and C1 controls and DEL", "\x07\x7f\xc2\x9b", 0},
        {"the emoji of Unicode 17, each two columns: landslide, trombone, treasure chest, hairy creature, "
         "orca, distorted face, fight cloud",
         utf8Of(U"\U0001F6D8\U0001FA8A\U0001FA8E\U0001FAC8\U0001FACD\U0001FAEA\U0001FAEF"), 14},
        {"a Latin letter with a combining mark of Unicode 17", utf8Of(U"a\u1AD0b"), 2},
    };
    for (const auto& c : cases) EXPECT_EQ(columnsOf(c.text), c.columns) << c.what;
}

// The code points that glibc's wcwidth does not know and so cannot check:
// those added since Unicode 14, controls, and those no character has yet.
TEST(Width, CodePointsBeyondWhatGlibcKnows) {
    // Unassigned code points do not share one width: U+FAFE and U+3FFFD must give 2, but U+1FFFD
    // gives 1. The last row lies past U+10FFFF, so codePointWidth must also answer for a value
    // that is no code point at all.
    const struct {
        const char* what;
        char32_t codePoint;
        int width;
    } cases[] = {
        {"NUL", 0x0000, 0},
        {"ESC", 0x001B, 0},
        {"a C1 control", 0x0085, 0},
        {"line separator", 0x2028, 1},
        {"a Unicode 15 emoji: shaking face", 0x1FAE8, 2},
        {"a Unicode 15 Kawi vowel sign, a nonspacing mark", 0x11F00, 0},
        {"a Unicode 15 Egyptian hieroglyph format control", 0x13439, 0},
        {"a CJK ideograph of Unicode 15", 0x31350, 2},
        {"a Unicode 16 emoji: face with bags under eyes", 0x1FAE9, 2},
        {"a Unicode 16 Garay vowel sign, a nonspacing mark", 0x10D69, 0},
        {"a Unicode 16 Tulu-Tigalari vowel sign, a spacing mark", 0x113C2, 1},
        {"a Unicode 16 Khitan small script character", 0x18CFF, 2},
        {"a Unicode 17 combining mark for Latin letters: double caron", 0x1ACF, 0},
        {"a Unicode 17 combining mark for Latin letters: dot-and-ring below", 0x1ADD, 0},
        {"a Unicode 17 combining mark for Latin letters: left tack above", 0x1AE0, 0},
        {"a Unicode 17 combining mark for Latin letters: double rightwards arrow above", 0x1AEB, 0},
        {"a Unicode 17 Tangut component", 0x18D80, 2},
        {"unassigned in CJK Compatibility Ideographs", 0xFAFE, 2},
        {"unassigned in plane 3", 0x3FFFD, 2},
        {"unassigned in plane 1", 0x1FFFD, 1},
        {"a language tag", 0xE0001, 0},
        {"a variation selector", 0xFE0F, 0},
        {"a private use character", 0xE000, 1},
        {"beyond Unicode", 0x110000, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(codePointWidth(c.codePoint), c.width) << c.what;
}

}  // namespace

}  // namespace qx
