// Splits texts into grapheme clusters with the program's own code, for
// unicode/check_against_icu.mjs, which splits the same texts with ICU and
// compares. Each line in is a text as code points in hexadecimal ("0061
// 0301 1F1E6"); each line out the same code points with a mark before and
// after each, as Unicode's GraphemeBreakTest writes its cases: "÷" where a
// cluster ends, "×" where it goes on ("÷ 0061 × 0301 ÷ 1F1E6 ÷").
//
// The clusters are graphemeLength's. Where scanGrapheme, reading the same
// bytes as they arrive, finds another length or finds the cluster not
// complete though text follows, the line says so after a "!", so that it
// cannot match.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "text/grapheme.h"
#include "utf8_text.h"

namespace {

std::string hexOf(char32_t codePoint) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(codePoint));
    return digits;
}

std::string marked(const std::u32string& codePoints) {
    const std::string text = qx::utf8Of(codePoints);
    std::vector<bool> endsCluster(text.size() + 1, false);
    std::string faults;
    for (std::size_t at = 0; at < text.size();) {
        std::string_view rest = std::string_view(text).substr(at);
        std::size_t length = qx::graphemeLength(rest);
        qx::GraphemeScan scan = qx::scanGrapheme(rest);
        if (scan.length != length) faults += " scan " + std::to_string(scan.length) + " at byte " + std::to_string(at);
        at += length;
        if (at < text.size() && !scan.complete) faults += " incomplete at byte " + std::to_string(at);
        endsCluster[at] = true;
    }
    std::string line = "÷";
    std::size_t end = 0;
    for (char32_t codePoint : codePoints) {
        end += qx::utf8Of(std::u32string(1, codePoint)).size();
        line += " " + hexOf(codePoint) + (endsCluster[end] ? " ÷" : " ×");
    }
    return faults.empty() ? line : line + " !" + faults;
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::u32string codePoints;
        std::string word;
        while (words >> word) codePoints += static_cast<char32_t>(std::stoul(word, nullptr, 16));
        std::cout << marked(codePoints) << '\n';
    }
    return std::cout.flush() ? 0 : 1;
}
