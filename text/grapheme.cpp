#include "text/grapheme.h"

#include "text/unicode_properties.h"
#include "text/utf8.h"

namespace qx {

// The rules are those of Unicode's text segmentation (UAX #29) as of
// Unicode 17.0 (unchanged since 16.0), named here by their numbers there
// (GB3 to GB13); GraphemeBreakTest.txt and ICU check them.
namespace {

// What the rules ask of a code point.
struct BreakProperties {
    GraphemeBreak property;
    bool pictographic;
    IndicConjunctBreak conjunct;
};

BreakProperties breakPropertiesOf(char32_t codePoint) {
    return {graphemeBreakOf(codePoint), isExtendedPictographic(codePoint), indicConjunctBreakOf(codePoint)};
}

bool isBreakingControl(GraphemeBreak property) {
    return property == GraphemeBreak::Control || property == GraphemeBreak::CR || property == GraphemeBreak::LF;
}

// Where an emoji ZWJ sequence stands at the end of the cluster.
enum class EmojiTail {
    None,
    Pictograph,  // an Extended_Pictographic, then only Extend
    Joined,      // that, then a zero-width joiner: the next pictograph joins (GB11)
};

// Where an Indic conjunct stands at the end of the cluster: a consonant, a
// virama, a consonant are one character, as in Devanagari's "क्ष".
enum class ConjunctTail {
    None,
    Consonant,  // an InCB consonant, then only InCB Extend
    Linked,     // that, then a virama (InCB Linker) among InCB Extend and Linker:
                // the next consonant joins (GB9c)
};

// The cluster so far, as much of it as the rules look back on.
class Cluster {
public:
    explicit Cluster(BreakProperties first) { add(first); }

    // Whether the code point after the cluster belongs to it: the rules
    // below say whether there is a break between left and right.
    bool takes(BreakProperties next) const {
        using B = GraphemeBreak;
        B left = last_, right = next.property;
        if (left == B::CR && right == B::LF) return true;                               // GB3
        if (isBreakingControl(left) || isBreakingControl(right)) return false;          // GB4, GB5
        if (left == B::L && (right == B::L || right == B::V || right == B::LV || right == B::LVT))
            return true;                                                                // GB6
        if ((left == B::LV || left == B::V) && (right == B::V || right == B::T)) return true;  // GB7
        if ((left == B::LVT || left == B::T) && right == B::T) return true;             // GB8
        if (right == B::Extend || right == B::ZWJ || right == B::SpacingMark) return true;  // GB9, GB9a
        if (left == B::Prepend) return true;                                            // GB9b
        if (conjunctTail_ == ConjunctTail::Linked && next.conjunct == IndicConjunctBreak::Consonant)
            return true;                                                                // GB9c
        if (emojiTail_ == EmojiTail::Joined && next.pictographic) return true;              // GB11
        return left == B::RegionalIndicator && right == B::RegionalIndicator &&
               regionalRun_ % 2 == 1;                                                   // GB12, GB13
    }

    void add(BreakProperties next) {
        last_ = next.property;
        regionalRun_ = last_ == GraphemeBreak::RegionalIndicator ? regionalRun_ + 1 : 0;
        if (next.pictographic)
            emojiTail_ = EmojiTail::Pictograph;
        else if (emojiTail_ == EmojiTail::Pictograph && last_ == GraphemeBreak::ZWJ)
            emojiTail_ = EmojiTail::Joined;
        else if (!(emojiTail_ == EmojiTail::Pictograph && last_ == GraphemeBreak::Extend))
            emojiTail_ = EmojiTail::None;
        conjunctTail_ = conjunctTailAfter(next.conjunct);
    }

    // Whether a code point yet to come could join: after a control nothing
    // does, after CR only LF, after anything else a combining mark (and
    // after a virama a consonant).
    bool takesMore(bool lineFeedPossible) const {
        if (last_ == GraphemeBreak::CR) return lineFeedPossible;
        return !isBreakingControl(last_);
    }

private:
    ConjunctTail conjunctTailAfter(IndicConjunctBreak next) const {
        using I = IndicConjunctBreak;
        if (next == I::Consonant) return ConjunctTail::Consonant;
        if (conjunctTail_ == ConjunctTail::None) return ConjunctTail::None;
        if (next == I::Linker) return ConjunctTail::Linked;
        return next == I::Extend ? conjunctTail_ : ConjunctTail::None;
    }

    GraphemeBreak last_ = GraphemeBreak::Other;
    EmojiTail emojiTail_ = EmojiTail::None;
    ConjunctTail conjunctTail_ = ConjunctTail::None;
    int regionalRun_ = 0;  // regional indicators in a row at the end
};

}  // namespace

GraphemeScan scanGrapheme(std::string_view bytes) {
    if (bytes.empty()) return {0, false};
    Utf8Char first = decodeUtf8(bytes);
    if (first.length == 0) return {bytes.size(), false};
    if (!first.valid) return {1, true};
    Cluster cluster(breakPropertiesOf(first.codePoint));
    std::size_t end = first.length;
    for (;;) {
        if (end == bytes.size()) return {end, !cluster.takesMore(true)};
        Utf8Char next = decodeUtf8(bytes.substr(end));
        // A character cut short has two bytes at least, so it is no line feed.
        if (next.length == 0) return {end, !cluster.takesMore(false)};
        if (!next.valid) return {end, true};
        BreakProperties properties = breakPropertiesOf(next.codePoint);
        if (!cluster.takes(properties)) return {end, true};
        cluster.add(properties);
        end += next.length;
    }
}

std::size_t graphemeLength(std::string_view text) {
    if (text.empty()) return 0;
    GraphemeScan grapheme = scanGrapheme(text);
    return grapheme.length > 0 ? grapheme.length : 1;
}

}  // namespace qx
