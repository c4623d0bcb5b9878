#pragma once
// Keys as a terminal sends them. A terminal sends a key as one byte, as an
// escape sequence, or as the UTF-8 characters of one grapheme; whatever
// follows the key is the next key, or typing. `scanKey` finds where one key
// ends; `decodeKey` names it.

#include <cstddef>
#include <string_view>

namespace qx {

struct KeyScan {
    std::size_t length;  // bytes of the key at the start of the text
    bool complete;       // false: the next bytes, if they come at once, may still belong to it
    // Not complete only because a character typed later could join it (a
    // mark after a letter): what came is whole characters.
    bool wholeText = false;
};

// Scans the key at the start of `bytes`. With `complete` false and no more
// bytes to come, the key is the first `length` bytes (all of them when
// `length` is 0 and `bytes` is not empty).
KeyScan scanKey(std::string_view bytes);

enum class Key {
    Text,        // printable text: a grapheme, typed or pasted
    Enter,
    EndOfInput,  // Ctrl-D
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Up,
    Down,
    CtrlU,       // delete to the start of the line
    CtrlK,       // delete to the end of the line
    CtrlW,       // delete back to the blank before the cursor
    WordLeft,    // Alt-B, Ctrl-Left: to the start of the word
    WordRight,   // Alt-F, Ctrl-Right: to the end of the word
    AltD,        // delete to the end of the word
    AltBackspace,  // delete to the start of the word
    CtrlY,       // put back what was cut last
    CtrlT,       // swap the two characters before the cursor
    CtrlR,       // search the lines entered before, newest first
    CtrlG,       // leave the search, the line as it was
    Escape,      // a lone Esc: as Ctrl-G
    Ignored,     // function keys and the like: taken whole, doing nothing
};

// The name of one whole key, as `scanKey` found it.
Key decodeKey(std::string_view key);

}  // namespace qx
