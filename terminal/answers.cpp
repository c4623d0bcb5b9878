#include "terminal/answers.h"

namespace qx {

namespace {

// Longer than any answer to our requests: a position is two numbers of at
// most four digits, but device attributes list what the terminal can do
// (xterm's, as a VT420, is 35 bytes, and newer terminals list more). The
// bound only keeps a stream of digits from being taken for one.
constexpr std::size_t kLongestAnswer = 128;
constexpr unsigned kLargestCoordinate = 9999;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads "row;column" as written in a position report; false for anything
// else, or numbers larger than any window.
bool readPosition(std::string_view parameters, AnswerScan& scan) {
    unsigned* coordinate = &scan.row;
    std::size_t digits = 0;
    for (char c : parameters) {
        if (c == ';' && coordinate == &scan.row && digits > 0) {
            coordinate = &scan.column;
            digits = 0;
            continue;
        }
        if (!isDigit(c) || ++digits > 4) return false;
        *coordinate = *coordinate * 10 + static_cast<unsigned>(c - '0');
    }
    return coordinate == &scan.column && digits > 0 && scan.row >= 1 && scan.column >= 1 &&
           scan.row <= kLargestCoordinate && scan.column <= kLargestCoordinate;
}

}  // namespace

AnswerScan scanAnswer(std::string_view bytes) {
    AnswerScan scan;
    if (bytes.empty() || bytes[0] != '\x1b') return scan;
    if (bytes.size() == 1 || (bytes.size() == 2 && bytes[1] == '[')) {
        scan.kind = AnswerScan::Kind::Unfinished;
        return scan;
    }
    if (bytes[1] != '[') return scan;
    bool attributes = bytes[2] == '?';
    std::size_t at = attributes ? 3 : 2;
    while (at < bytes.size() && at < kLongestAnswer && (isDigit(bytes[at]) || bytes[at] == ';')) ++at;
    if (at == bytes.size()) {
        scan.kind = AnswerScan::Kind::Unfinished;
        return scan;
    }
    if (at == kLongestAnswer) {
        scan.kind = AnswerScan::Kind::Malformed;
        scan.length = at;
        return scan;
    }
    std::string_view parameters = bytes.substr(attributes ? 3 : 2, at - (attributes ? 3 : 2));
    scan.length = at + 1;
    if (attributes && bytes[at] == 'c') {
        scan.kind = AnswerScan::Kind::Attributes;
    } else if (!attributes && bytes[at] == 'R') {
        scan.kind = readPosition(parameters, scan) ? AnswerScan::Kind::Position : AnswerScan::Kind::Malformed;
    } else {
        scan = AnswerScan{};  // another sequence: a key
    }
    return scan;
}

}  // namespace qx
