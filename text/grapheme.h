#pragma once
// Grapheme clusters: what a reader sees as one character, such as a letter
// with its marks, a Hangul syllable, an Indic conjunct, an emoji with its
// modifiers and joiners, or a flag. The rules are those of Unicode's text segmentation (UAX #29).

#include <cstddef>
#include <string_view>

namespace qx {

struct GraphemeScan {
    std::size_t length;  // bytes of the cluster at the start of the text
    bool complete;       // false: more bytes, if they came at once, could still belong to it
};

// The cluster at the start of bytes that may still be arriving, as from a
// keyboard. It is complete once a byte that does not belong to it is there,
// or when nothing could join it: after a control (LF after a CR aside). A
// character cut short at the end is not complete; a byte that starts no
// valid character is a cluster of its own. A control, ESC among them, is
// never part of a cluster that starts before it.
GraphemeScan scanGrapheme(std::string_view bytes);

// The bytes of the cluster at the start of a whole text (at least one byte
// when the text is not empty).
std::size_t graphemeLength(std::string_view text);

}  // namespace qx
