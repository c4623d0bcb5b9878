#pragma once
// The values of the Unicode properties the program looks up: what the
// generated tables hold and what the lookups give.

namespace qx {

// The Grapheme_Cluster_Break property: how a code point takes part in the
// rules that split text into the characters a reader sees.
enum class GraphemeBreak : unsigned char {
    Other,
    CR,
    LF,
    Control,
    Extend,
    ZWJ,
    RegionalIndicator,
    Prepend,
    SpacingMark,
    L,    // Hangul leading consonant (choseong)
    V,    // Hangul vowel (jungseong)
    T,    // Hangul final consonant (jongseong)
    LV,   // Hangul syllable without a final
    LVT,  // Hangul syllable with a final
};
// The Indic_Conjunct_Break property: in the scripts whose virama joins two
// consonants into a conjunct (Devanagari, Bengali and others), what a code
// point is to that joining.
enum class IndicConjunctBreak : unsigned char {
    None,
    Linker,     // the virama that joins
    Consonant,  // a consonant it may join
    Extend,     // a mark that may stand between them (nukta, joiners)
};
// The columns xterm, VTE and tmux give a code point on its own: Zero for
// controls, nonspacing and enclosing marks, format characters but the soft
// hyphen, and conjoining jamo vowels and finals; Wide for East Asian Wide
// and Fullwidth characters (emoji shown as pictures among them); Narrow for
// the rest, spacing marks included. Code points that are not Unicode's are
// Narrow.
enum class WidthClass : unsigned char { Zero, Narrow, Wide };
}  // namespace qx
