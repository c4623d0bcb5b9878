#pragma once
// How many columns text takes on a terminal.

#include <cstddef>
#include <string_view>

namespace qx {

// The columns xterm, VTE and tmux give a code point: 2 for East Asian Wide
// and Fullwidth characters, emoji shown as pictures among them; 0 for
// controls, nonspacing and enclosing marks, format characters but the soft
// hyphen, and the vowels and finals of conjoining jamo; 1 for the rest.
int codePointWidth(char32_t codePoint);

// The columns a text takes: those of its code points added up, as those
// terminals draw it (so a ZWJ sequence of two emoji takes four). A byte
// that is not valid UTF-8 takes one, and so does a character cut short at
// the end: a terminal shows one replacement character for either.
std::size_t columnsOf(std::string_view text);

}  // namespace qx
