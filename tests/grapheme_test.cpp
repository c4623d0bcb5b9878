/*
 * Checks how UTF-8 text is split into the characters a reader sees, which may be several code
 * points each. Unicode's own cases are read from a fixture, split by graphemeLength and written
 * back in the fixture's notation, so that the two strings can be compared. A second check ties the
 * tables' version to the fixture's. Tables of cases then cover conjuncts and text that arrives
 * piece by piece, where scanGrapheme must also say whether the cluster is finished. Lengths are in
 * bytes, not code points.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "utf8_text.h"
#include "text/grapheme.h"
#include "text/unicode_properties.h"
#include "text/unicode_tables.h"

namespace qx {

namespace {

// Unicode's conformance cases, from the release the tables are made from.
const std::string kBreakTests = std::string(QX_FIXTURES) + "/GraphemeBreakTest.txt";

std::string hexOf(char32_t codePoint) {
    // Room for the eight digits a 32-bit value can need and the closing null. The format pads to
    // four digits, as the fixture does: 0020, but 1F468.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(codePoint));
    return digits;
}

// The text split into clusters by graphemeLength, written as the test file
// writes its cases: "÷ 0020 × 0308 ÷ 000D ÷". A cluster with more text
// after it must be complete: the scan has seen where it ends.
std::string splitAsWeDo(const std::u32string& codePoints, std::string& incomplete) {
    std::string text = utf8Of(codePoints);
    std::vector<std::size_t> clusterEnds;
    for (std::size_t at = 0; at < text.size();) {
        std::string_view rest = std::string_view(text).substr(at);
        // The loop ends only because a cluster of non-empty text has at least one byte.
        at += graphemeLength(rest);
        clusterEnds.push_back(at);
        // The last cluster is exempt: at the end of the text a mark could still follow, so the
        // scan may rightly call it unfinished.
        if (at < text.size() && !scanGrapheme(rest).complete) incomplete += " at byte " + std::to_string(at);
    }
    std::string marked = "÷";
    // Clusters end at byte offsets but the notation marks code points, so this runs along as the
    // offset after each code point. For 0020 0308 000D the clusters end at 3 and 4: offset 1 gives
    // "×", offsets 3 and 4 give "÷".
    std::size_t end = 0;
    for (char32_t codePoint : codePoints) {
        end += utf8Of(std::u32string(1, codePoint)).size();
        bool breaks = std::find(clusterEnds.begin(), clusterEnds.end(), end) != clusterEnds.end();
        marked += " " + hexOf(codePoint) + (breaks ? " ÷" : " ×");
    }
    return marked;
}

// A line's case with single spaces, and its code points.
std::string normalized(const std::string& marked, std::u32string& codePoints) {
    // Reading by words drops tabs and repeated blanks, which would otherwise make equal cases
    // differ. The code points are appended, so the caller passes an empty string; a word that is
    // neither a mark nor a hexadecimal number makes stoul throw.
    std::istringstream words(marked);
    std::string word, result;
    while (words >> word) {
        if (word != "÷" && word != "×") codePoints += static_cast<char32_t>(std::stoul(word, nullptr, 16));
        result += (result.empty() ? "" : " ") + word;
    }
    return result;
}

TEST(Grapheme, SplitsEveryCaseOfUnicodesBreakTestsAsTheyDo) {
    std::ifstream file(kBreakTests);
    ASSERT_TRUE(file.is_open()) << "cannot read " << kBreakTests;
    std::string line;
    int lineNumber = 0, cases = 0;
    while (std::getline(file, line)) {
        // Counted before comment lines are skipped, so the number in a message is the line in the
        // fixture.
        ++lineNumber;
        std::size_t hash = line.find('#');
        // Without a "#" the position is npos and the whole line is taken.
        std::string marked = line.substr(0, hash);
        if (marked.find_first_not_of(" \t") == std::string::npos) continue;
        std::u32string codePoints;
        std::string expected = normalized(marked, codePoints);
        ++cases;
        std::string comment = hash == std::string::npos ? "" : line.substr(hash + 1), incomplete;
        EXPECT_EQ(splitAsWeDo(codePoints, incomplete), expected) << "line " << lineNumber << ":" << comment;
        EXPECT_EQ(incomplete, "") << "line " << lineNumber << ": a cluster is not complete though text follows";
    }
    // An empty or comment-only fixture would otherwise pass without having tested anything.
    EXPECT_GT(cases, 0) << kBreakTests << " has no cases";
}

TEST(Grapheme, TablesAreOfTheUnicodeVersionTheyAreTestedAgainst) {
    std::ifstream file(kBreakTests);
    std::string firstLine;
    // The fixture's first line names its release. Were the tables of another one, the cases above
    // could fail over changed rules rather than over a mistake in the splitting.
    ASSERT_TRUE(std::getline(file, firstLine)) << "cannot read " << kBreakTests;
    EXPECT_EQ(firstLine, "# GraphemeBreakTest-" + std::string(kUnicodeVersion) + ".txt")
        << "text/unicode_tables.cpp is of Unicode " << kUnicodeVersion
        << ": make both again with text/generate_unicode_tables.py";
}

// A consonant, a virama and a consonant are one character in the scripts
// whose virama Unicode counts as joining them (GB9c); the marks of the
// syllable after them too.
TEST(Grapheme, KeepsIndicConjunctsWhole) {
    // The text goes on after the first cluster in all but one case, so a cluster that takes too
    // much fails as well as one that takes too little. In the first case four code points of three
    // bytes each give 12, and the "x" stays out.
    const struct {
        const char* what;
        std::u32string text;
        std::u32string firstCluster;
    } cases[] = {
        {"Devanagari ksha with the vowel sign i", U"\u0915\u094D\u0937\u093Fx", U"\u0915\u094D\u0937\u093F"},
        {"Devanagari shri", U"\u0936\u094D\u0930\u0940x", U"\u0936\u094D\u0930\u0940"},
        {"Bengali ksha", U"\u0995\u09CD\u09B7x", U"\u0995\u09CD\u09B7"},
        {"three consonants, two viramas", U"\u0938\u094D\u0924\u094D\u0930x", U"\u0938\u094D\u0924\u094D\u0930"},
        {"a nukta before the virama", U"\u0915\u093C\u094D\u0937x", U"\u0915\u093C\u094D\u0937"},
        {"a joiner after the virama", U"\u0915\u094D\u200D\u0937x", U"\u0915\u094D\u200D\u0937"},
        {"a virama at the end keeps its consonant", U"\u0915\u094D", U"\u0915\u094D"},
        {"a consonant without a virama stands alone", U"\u0915\u0937", U"\u0915"},
        {"a virama after a vowel sign joins nothing", U"\u0915\u093F\u094D\u0937", U"\u0915\u093F\u094D"},
        {"a virama after a Latin letter joins nothing", U"a\u094D\u0937", U"a\u094D"},
        {"Tamil's pulli is no joining virama", U"\u0B95\u0BCD\u0BB7", U"\u0B95\u0BCD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(graphemeLength(utf8Of(c.text)), utf8Of(c.firstCluster).size()) << c.what;
}

// Bytes as they arrive from a keyboard: how much of them the first cluster
// has, and whether more bytes could still join it.
TEST(Grapheme, ScanTellsWhetherArrivingBytesCouldStillJoinTheCluster) {
    const std::string zwj = utf8Of(U"\u200D"), acute = utf8Of(U"\u0301");
    const std::string man = utf8Of(U"\U0001F468"), woman = utf8Of(U"\U0001F469");
    const std::string flagF = utf8Of(U"\U0001F1EB"), flagR = utf8Of(U"\U0001F1F7");
    // Joiners take 3 bytes here, the acute mark 2, pictographs and regional indicators 4; two
    // joined pictographs are thus 4 + 3 + 4 = 11.
    const struct {
        const char* what;
        std::string bytes;
        std::size_t length;
        // True once no further byte could lengthen the cluster. The byte \xcc begins a two-byte
        // character that may be a mark, so "e" before it must wait, while CR can be joined by LF
        // alone and is finished.
        bool complete;
    } cases[] = {
        {"a letter before another", "Bo" + zwj + "\r", 1, true},
        {"a joiner joins the letter, a CR ends it", "o" + zwj + "\r", 4, true},
        {"a joiner at the end: a mark could still come", "o" + zwj, 4, false},
        {"a letter at the end", "o", 1, false},
        {"a letter and its mark at the end", "e" + acute, 3, false},
        {"a letter and a character cut short, which may be a mark", "e\xcc", 1, false},
        {"a character cut short", "\xe2\x82", 2, false},
        {"an escape sequence after a letter", "a\x1b[A", 1, true},
        {"a mark after ESC", "\x1b" + acute, 1, true},
        {"a mark after LF", "\n" + acute, 1, true},
        {"a control at the end", "\x01", 1, true},
        {"CR at the end: LF could follow", "\r", 1, false},
        {"CR LF", "\r\n", 2, true},
        {"CR and a character cut short, which is no LF", "\r\xcc", 1, true},
        {"a byte that is not UTF-8 takes no mark", "\xff" + acute, 1, true},
        {"a letter before a byte that is not UTF-8", "a\xff", 1, true},
        {"one regional indicator: its pair may come", flagF, 4, false},
        {"a flag, then a third indicator", flagF + flagR + flagF, 8, true},
        {"a pictograph and a joiner: another may come", man + zwj, 7, false},
        {"two pictographs joined", man + zwj + woman + "+", 11, true},
        {"a joiner does not join a letter to a pictograph", "a" + zwj + woman, 4, true},
        {"nothing", "", 0, false},
    };
    for (const auto& c : cases) {
        GraphemeScan scan = scanGrapheme(c.bytes);
        EXPECT_EQ(scan.length, c.length) << c.what;
        EXPECT_EQ(scan.complete, c.complete) << c.what;
    }
}

}  // namespace

}  // namespace qx
