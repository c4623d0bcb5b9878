/*
 * Measures text in columns, the terminal's own answers taking the place of the plain count where
 * there are some. learn splits text into grapheme clusters, asks about the disputed ones and
 * stores the answers in learned_; columnsOf then adds up the clusters, looking there first. So
 * learn has to run before the measuring, or the plain count is used.
 */
#include "terminal/widths.h"

#include <algorithm>

#include "text/grapheme.h"
#include "text/utf8.h"
#include "text/width.h"

namespace qx {

namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kEmojiSelector = 0xFE0F;
constexpr char32_t kKeycap = 0x20E3;
constexpr char32_t kSoftHyphen = 0x00AD;
constexpr char32_t kZeroWidthSpace = 0x200B;

bool isSkinTone(char32_t c) { return c >= 0x1F3FB && c <= 0x1F3FF; }
bool isLeadingJamo(char32_t c) { return (c >= 0x1100 && c <= 0x115F) || (c >= 0xA960 && c <= 0xA97F); }
// The emoji blocks still being filled, release by release: a terminal draws
// the ones newer than its own tables one column wide, or none.
bool isRecentEmoji(char32_t c) { return c >= 0x1F900 && c <= 0x1FAFF; }

bool isAscii(std::string_view text) {
    // Without the cast, a signed char would never reach 0x80 and all text would pass as ASCII.
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

std::string_view shownPart(std::string_view character) {
    constexpr std::string_view kJoiner = "\u200d";
    // A 4-byte emoji with the 3-byte joiner after it is cut from 7 bytes to 4; a joiner alone is
    // kept whole.
    if (character.size() > kJoiner.size() && character.substr(character.size() - kJoiner.size()) == kJoiner)
        character.remove_suffix(kJoiner.size());
    return character;
}

TerminalWidths& TerminalWidths::counted() {
    static TerminalWidths counts;
    return counts;
}

bool TerminalWidths::disputed(std::string_view character) {
    if (isAscii(character)) return false;
    Utf8Char first = decodeUtf8(character);
    if (!first.valid) return false;
    // Alone, U+1F910 is disputed and U+1F600 is not; a longer cluster is judged by its parts
    // below.
    if (first.length == character.size())
        return first.codePoint == kSoftHyphen || first.codePoint == kZeroWidthSpace || isRecentEmoji(first.codePoint);
    if (isLeadingJamo(first.codePoint)) return true;
    for (std::string_view rest = character; !rest.empty();) {
        Utf8Char next = decodeUtf8(rest);
        if (next.length == 0) break;
        char32_t c = next.codePoint;
        if (c == kZeroWidthJoiner || c == kEmojiSelector || c == kKeycap || isSkinTone(c)) return true;
        rest.remove_prefix(next.length);
    }
    return false;
}

void TerminalWidths::learn(std::string_view text, std::size_t columns) {
    if (!asker_ || isAscii(text)) return;
    std::vector<std::string> unknown;
    // Once 32 are gathered the rest of the text is not looked at, and what is unknown there is
    // counted until a later call asks.
    while (!text.empty() && unknown.size() < kMostAskedAtOnce) {
        std::string_view character = text.substr(0, graphemeLength(text));
        text.remove_prefix(character.size());
        if (disputed(character) && learned_.find(character) == learned_.end() &&
            std::find(unknown.begin(), unknown.end(), character) == unknown.end())
            unknown.emplace_back(character);
    }
    if (unknown.empty()) return;
    std::vector<std::optional<std::size_t>> widths = asker_->ask(unknown, columns);
    // A character without an answer is not stored, so a later learn can ask about it again.
    for (std::size_t i = 0; i < unknown.size() && i < widths.size(); ++i)
        if (widths[i]) learned_.emplace(std::move(unknown[i]), *widths[i]);
}

std::size_t TerminalWidths::characterColumns(std::string_view character) const {
    if (!learned_.empty() && disputed(character)) {
        auto found = learned_.find(character);
        if (found != learned_.end()) return found->second;
    }
    // The qx:: is needed: the bare name would find the member, which can call back here without
    // end.
    return qx::columnsOf(character);
}

std::size_t TerminalWidths::columnsOf(std::string_view text) const {
    if (learned_.empty() || isAscii(text)) return qx::columnsOf(text);
    std::size_t columns = 0;
    while (!text.empty()) {
        std::size_t length = graphemeLength(text);
        columns += characterColumns(text.substr(0, length));
        text.remove_prefix(length);
    }
    return columns;
}

}  // namespace qx
