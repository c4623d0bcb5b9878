#pragma once
// Keys as a terminal sends them. A terminal sends a key as one byte, as an
// escape sequence, or as the UTF-8 characters of one grapheme; whatever
// follows the key is the next key, or typing. `scanKey` finds where one key
// ends; `decodeKey` names it; `KeyFramer` takes one whole key from the bytes
// a system's keyboard hands over.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/keyboard.h"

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
    CtrlZEnter,  // Ctrl-Z then Enter at a Windows console: ends the input on an empty line, else enters it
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

// The bytes a terminal sends for `key`, as xterm does in its normal mode;
// empty for a key no terminal spells (Text, Ignored).
std::string_view spellingOf(Key key);

// The most a key's bytes are waited for once its first byte came: the bytes
// of an escape sequence or of one character arrive together, and a lone Esc
// is told from a sequence by the wait.
constexpr int kRestOfKeyMs = 100;

// How long to wait for more of a key after the bytes come so far.
enum class RestOfKey {
    FirstByte,      // nothing of it yet: as long as it takes
    Briefly,        // the rest of a sequence or of a character cut short: kRestOfKeyMs
    WhatHasCome,    // what may join whole characters: only what has come already
    WhatCanBeSeen,  // likewise, but only looked at: nothing is read that the key does not take
};

// Where a keyboard's bytes come from, as the framer takes them.
class KeySource {
public:
    virtual ~KeySource() = default;
    // The bytes come and not yet taken.
    virtual std::string_view typed() const = 0;
    // Adds what comes, waiting as `wait` says, FirstByte for at most
    // `firstByteMs` (for as long as it takes when negative): Input when
    // something came (bytes, or an event with none), TimedOut when nothing
    // did; Resized, Resumed or Ended as the wait ended.
    virtual Waited more(RestOfKey wait, int firstByteMs) = 0;
    // Takes the first `count` bytes of typed(): they are the key's.
    virtual void take(std::size_t count) = 0;
};

// Takes keys whole from a source. A key taken at a pause (WholeCharacter)
// takes only what joins it that could be seen; what comes after it and
// still joins it (a mark, the rest of an emoji sequence, sent in the same
// write) is taken as part of it by the next read.
class KeyFramer {
public:
    Waited next(KeySource& source, Keyboard::Taking taking, std::string& key);
    // The next key taken as it comes, or TimedOut when none has begun by
    // `deadline`.
    Waited nextBefore(KeySource& source, Keyboard::Clock::time_point deadline, std::string& key);

private:
    Waited nextBy(KeySource& source, Keyboard::Taking taking, std::string& key,
                  std::optional<Keyboard::Clock::time_point> firstByteBy);

    std::string pauseKey_;  // the last key a pause took, while something typed may still join it
};

}  // namespace qx
