#pragma once
// Where one key press ends in the bytes a terminal sent for it. A terminal
// sends a key as one byte, as an escape sequence, or as the UTF-8 characters
// of one grapheme; whatever follows the key is the next key, or typing.

#include <cstddef>
#include <string_view>

struct KeyScan {
    std::size_t length;  // bytes of the key at the start of the text
    bool complete;       // false: the next bytes, if they come at once, may still belong to it
};

// Scans the key at the start of `bytes`. With `complete` false and no more
// bytes to come, the key is the first `length` bytes (all of them when
// `length` is 0 and `bytes` is not empty).
KeyScan scanKey(std::string_view bytes);

// The code point of the UTF-8 character at the start of `bytes` and its
// length; a byte that starts no valid character decodes as itself with
// length 1 and valid false; a character cut short has length 0.
struct Utf8Char {
    char32_t codePoint;
    std::size_t length;
    bool valid;
};
Utf8Char decodeUtf8(std::string_view bytes);

// How a code point joins the one before it on the screen.
enum class Joining {
    None,       // starts a new grapheme
    Extend,     // combining mark, variation selector, skin tone, tag
    Joiner,     // zero-width joiner: the next character joins as well
    Regional,   // regional indicator: two make one flag
};
Joining joiningOf(char32_t codePoint);

// The bytes of the grapheme at the start of a whole text (at least one byte
// when the text is not empty).
std::size_t graphemeLength(std::string_view text);

// The columns a grapheme takes on a terminal: 2 for a wide character, 0 for
// a control, else 1. Marks that join a character add nothing.
int displayWidth(std::string_view grapheme);
