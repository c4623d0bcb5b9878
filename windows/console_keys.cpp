#include "windows/console_keys.h"

#include <windows.h>

#include "terminal/keys.h"
#include "text/utf16.h"

namespace qx {

namespace {

// Keys that only change what other keys type, or lock a way of typing:
// a terminal sends nothing for them alone.
bool onlyModifies(WORD key) {
    switch (key) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_LSHIFT: case VK_RSHIFT: case VK_LCONTROL:
    case VK_RCONTROL: case VK_LMENU: case VK_RMENU: case VK_LWIN: case VK_RWIN: case VK_CAPITAL:
    case VK_NUMLOCK: case VK_SCROLL:
        return true;
    default:
        return false;
    }
}

// The keys that type no character and that the line editor knows: they
// are given the spelling a terminal sends for them.
struct NamedKey {
    WORD virtualKey;
    Key key;
};

constexpr NamedKey kNamedKeys[] = {
    {VK_UP, Key::Up},     {VK_DOWN, Key::Down}, {VK_RIGHT, Key::Right},   {VK_LEFT, Key::Left},
    {VK_HOME, Key::Home}, {VK_END, Key::End},   {VK_DELETE, Key::Delete},
};

std::string_view spellingOfKey(WORD virtualKey) {
    for (const NamedKey& named : kNamedKeys)
        if (named.virtualKey == virtualKey) return spellingOf(named.key);
    return {};
}

// xterm's modifier parameter: 1, plus 1 for Shift, 2 for Alt, 4 for Ctrl.
int modifierOf(DWORD controlKeys) {
    int modifier = 1;
    if (controlKeys & SHIFT_PRESSED) modifier += 1;
    if (controlKeys & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) modifier += 2;
    if (controlKeys & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) modifier += 4;
    return modifier;
}

// A control sequence with the modifiers held, as xterm sends it: ESC [ A
// with Ctrl is ESC [ 1 ; 5 A, ESC [ 3 ~ is ESC [ 3 ; 5 ~.
std::string withModifiers(std::string_view sequence, DWORD controlKeys) {
    int modifier = modifierOf(controlKeys);
    if (modifier == 1) return std::string(sequence);
    std::string_view introducer = sequence.substr(0, 2), parameter = sequence.substr(2, sequence.size() - 3);
    return std::string(introducer) + std::string(parameter.empty() ? "1" : parameter) + ";" +
           std::to_string(modifier) + sequence.back();
}

// Alt-Backspace is ESC DEL, as xterm sends it, with Ctrl held too: wine's
// console gives a terminal's ESC DEL as Ctrl-Alt-Backspace, and AltGr
// types nothing with Backspace.
bool altHeld(DWORD controlKeys) { return controlKeys & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED); }

bool altAlone(DWORD controlKeys) {
    // AltGr, which types characters on many keyboards, is Ctrl and Alt together.
    return (controlKeys & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) &&
           !(controlKeys & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED));
}

}  // namespace

std::string KeyTranslator::bytesOf(const KeyEvent& key) {
    // Alt with a number typed on the keypad gives its character as Alt goes up.
    if (!key.down) return key.virtualKey == VK_MENU && key.unit != 0 ? text(key.unit) : std::string();
    if (onlyModifies(key.virtualKey)) return {};
    std::string once = bytesOfPress(key);
    std::string bytes;
    for (unsigned short count = 0; count < key.repeatCount || count == 0; ++count) bytes += once;
    return bytes;
}

std::string KeyTranslator::bytesOfPress(const KeyEvent& key) {
    if (!isLowSurrogate(key.unit)) heldHalf_ = 0;  // a half whose partner never came
    std::string_view named = spellingOfKey(key.virtualKey);
    if (!named.empty()) return withModifiers(named, key.controlKeys);
    // Enter and Backspace as a terminal sends them, after Esc with Alt.
    std::string_view alt = altAlone(key.controlKeys) ? "\x1b" : "";
    switch (key.virtualKey) {
    case VK_RETURN: return std::string(alt) + std::string(spellingOf(Key::Enter));
    case VK_BACK: return std::string(altHeld(key.controlKeys) ? "\x1b" : "") + std::string(spellingOf(Key::Backspace));
    case VK_ESCAPE: return "\x1b";
    default: break;
    }
    bool ctrl = key.controlKeys & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED);
    if (key.unit == 0 && ctrl && key.virtualKey >= 'A' && key.virtualKey <= 'Z')
        return std::string(1, static_cast<char>(key.virtualKey - 'A' + 1));
    if (key.unit != 0) return (altAlone(key.controlKeys) ? "\x1b" : "") + text(key.unit);
    // A digit of an Alt code, whose character comes as Alt goes up.
    if (key.virtualKey >= VK_NUMPAD0 && key.virtualKey <= VK_NUMPAD9) return {};
    // A key with no character that the editor does not know (a function
    // key, Insert, Page Up, Pause, a browser key) comes in the form of a
    // function key, numbered by its code: a pause takes it, the editor
    // ignores it.
    // A key the console could not name (code 0) is none.
    return key.virtualKey == 0 ? std::string() : "\x1b[" + std::to_string(key.virtualKey) + "~";
}

// A character beyond the Basic Multilingual Plane comes as two key events,
// one for each half of its surrogate pair: the first is held until the
// second makes it whole. A half without its partner is dropped.
std::string KeyTranslator::text(char16_t unit) {
    if (isHighSurrogate(unit)) {
        heldHalf_ = unit;
        return {};
    }
    std::u16string units;
    if (heldHalf_ != 0 && isLowSurrogate(unit)) units += heldHalf_;
    heldHalf_ = 0;
    if (isLowSurrogate(unit) && units.empty()) return {};
    units += unit;
    return utf8FromUtf16(units);
}

}  // namespace qx
