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
