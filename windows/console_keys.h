#pragma once
// The keys of the Windows console, which come as key events, spelled as
// the bytes a VT terminal sends for them, so that the one key decoder and
// line editor take them on every system: the editor's keys as the key
// table spells them (terminal/keys.h), with xterm's modifiers; Ctrl with a
// letter as its control byte (Ctrl-Z too); any other key that types
// nothing as a function key of its own; and text as UTF-8.

#include <string>

namespace qx {

// What the keyboard uses of one of the console's key events.
struct KeyEvent {
    bool down = true;
    unsigned short virtualKey = 0;
    char16_t unit = 0;                // the UTF-16 unit typed, 0 for none
    unsigned long controlKeys = 0;    // the Shift, Ctrl and Alt keys held, as the console's flags
    unsigned short repeatCount = 1;   // a key held down
    unsigned short scanCode = 0;      // the key's place on the keyboard, as the console gave it
};

class KeyTranslator {
public:
    // The bytes of one key event; empty for an event that is no key of its
    // own: a key going up, Shift, Ctrl, Alt or a lock key alone, the first
    // half of a character beyond the Basic Multilingual Plane (it comes
    // whole with the second).
    std::string bytesOf(const KeyEvent& key);

private:
    std::string bytesOfPress(const KeyEvent& key);
    std::string text(char16_t unit);

    char16_t heldHalf_ = 0;      // a high surrogate, waiting for its low one
};

}  // namespace qx
