#include <clocale>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text/width.h"

namespace qx {

namespace {

// Where the widths here differ from glibc's wcwidth, on purpose.
struct Difference {
    char32_t first, last;
    int glibc, ours;
    const char* why;
};

constexpr const char* kFormatCharacter =
    "a format character (Cf), no column like the others; glibc gives these signs, which Unicode calls "
    "prepended concatenation marks and which stand before the digits they span, one column";
constexpr const char* kAmbiguous =
    "East Asian Ambiguous, one column like the other ambiguous characters outside CJK settings; glibc "
    "counts these circled numbers wide";
constexpr const char* kWideSince16 =
    "East Asian Wide since Unicode 16, two columns, as the Yijing hexagrams became then; glibc 2.36, of "
    "Unicode 14, gives them one, and so do the terminals that take their widths from it";
constexpr const char* kSpacingSince16 =
    "a spacing mark (Mc) since Unicode 16, one column like the others; glibc 2.36 has it nonspacing (Mn), "
    "as Unicode was until then";

constexpr Difference kDifferences[] = {
    {0x0600, 0x0605, 1, 0, kFormatCharacter},    // Arabic number signs
    {0x06DD, 0x06DD, 1, 0, kFormatCharacter},    // Arabic end of ayah
    {0x070F, 0x070F, 1, 0, kFormatCharacter},    // Syriac abbreviation mark
    {0x0890, 0x0891, 1, 0, kFormatCharacter},    // Arabic pound and piastre marks above
    {0x08E2, 0x08E2, 1, 0, kFormatCharacter},    // Arabic disputed end of ayah
    {0x110BD, 0x110BD, 1, 0, kFormatCharacter},  // Kaithi number sign
    {0x110CD, 0x110CD, 1, 0, kFormatCharacter},  // Kaithi number sign above
    {0x3248, 0x324F, 2, 1, kAmbiguous},          // circled numbers ten to eighty on black squares
    {0x2630, 0x2637, 1, 2, kWideSince16},        // the trigrams
    {0x268A, 0x268F, 1, 2, kWideSince16},        // the monograms and digrams
    {0x1D300, 0x1D356, 1, 2, kWideSince16},      // Tai Xuan Jing symbols
    {0x1D360, 0x1D376, 1, 2, kWideSince16},      // counting rod numerals
    {0x1171E, 0x1171E, 0, 1, kSpacingSince16},   // Ahom consonant sign medial ra
};

const Difference* listedDifference(char32_t codePoint) {
    for (const Difference& difference : kDifferences)
        if (codePoint >= difference.first && codePoint <= difference.last) return &difference;
    return nullptr;
}

std::string hexOf(char32_t codePoint) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(codePoint));
    return digits;
}

// Code points whose widths are not as expected, gathered into runs so a
// failure reads "U+3248..U+324F glibc 2 ours 1" rather than a line each.
class Mismatches {
public:
    void add(char32_t codePoint, int glibc, int ours, const char* listedWhy = nullptr) {
        if (!runs_.empty()) {
            Run& run = runs_.back();
            bool same = glibc == run.glibc && ours == run.ours && listedWhy == run.listedWhy;
            if (same && codePoint == run.last + 1) {
                run.last = codePoint;
                return;
            }
        }
        runs_.push_back({codePoint, codePoint, glibc, ours, listedWhy});
    }

    std::string text() const {
        std::string text;
        for (const Run& run : runs_) {
            text += "\n  U+" + hexOf(run.first) + "..U+" + hexOf(run.last) + " glibc " + std::to_string(run.glibc) +
                    " ours " + std::to_string(run.ours);
            if (run.listedWhy) text += std::string(", listed as ") + run.listedWhy;
        }
        return text;
    }

private:
    struct Run {
        char32_t first, last;
        int glibc, ours;
        const char* listedWhy;
    };
    std::vector<Run> runs_;
};

// Every code point that glibc knows has its width here, or a difference
// listed above with the widths both give. glibc 2.36 knows Unicode 14: for
// the characters added since, surrogates, controls other than NUL and the
// line and paragraph separators its wcwidth is -1, and width_test.cpp
// checks some of those instead.
TEST(Width, AgreesWithGlibcWcwidthButWhereListed) {
    std::string previousLocale = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr) << "no C.UTF-8 locale";
    Mismatches unlisted, wrongAsListed;
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        int glibc = wcwidth(static_cast<wchar_t>(codePoint));
        if (glibc < 0) continue;
        int ours = codePointWidth(codePoint);
        const Difference* listed = listedDifference(codePoint);
        if (!listed && ours != glibc) unlisted.add(codePoint, glibc, ours);
        if (listed && (glibc != listed->glibc || ours != listed->ours))
            wrongAsListed.add(codePoint, glibc, ours, listed->why);
    }
    std::setlocale(LC_CTYPE, previousLocale.c_str());
    EXPECT_EQ(unlisted.text(), "") << "differences from glibc that are not listed";
    EXPECT_EQ(wrongAsListed.text(), "") << "listed differences that are not as listed";
}

}  // namespace

}  // namespace qx
