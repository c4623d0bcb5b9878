#include "windows/console_keys.h"

#include <windows.h>

#include "text/utf16.h"

namespace qx {

namespace {

constexpr char16_t kCtrlZ = 0x1a;
// What a VT terminal sends for Ctrl-D, which ends the input on an empty line.
constexpr char kEndOfInput = '\x04';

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

// xterm's spellings of the keys that type no character: CSI and a final
// letter (Up is ESC [ A), or CSI, a number and '~' (Delete is ESC [ 3 ~);
// F1 to F4 as ESC O and a letter.
struct Spelling {
    WORD key;
    int number;  // 0: none, the final is a letter
    char final;
};

constexpr Spelling kSpellings[] = {
    {VK_UP, 0, 'A'},     {VK_DOWN, 0, 'B'},   {VK_RIGHT, 0, 'C'}, {VK_LEFT, 0, 'D'},  {VK_CLEAR, 0, 'E'},
    {VK_END, 0, 'F'},    {VK_HOME, 0, 'H'},   {VK_F1, 0, 'P'},    {VK_F2, 0, 'Q'},    {VK_F3, 0, 'R'},
    {VK_F4, 0, 'S'},     {VK_INSERT, 2, '~'}, {VK_DELETE, 3, '~'}, {VK_PRIOR, 5, '~'}, {VK_NEXT, 6, '~'},
    {VK_F5, 15, '~'},    {VK_F6, 17, '~'},    {VK_F7, 18, '~'},   {VK_F8, 19, '~'},   {VK_F9, 20, '~'},
    {VK_F10, 21, '~'},   {VK_F11, 23, '~'},   {VK_F12, 24, '~'},
};

bool isFunctionKeyByLetter(WORD key) { return key >= VK_F1 && key <= VK_F4; }

// xterm's modifier parameter: 1, plus 1 for Shift, 2 for Alt, 4 for Ctrl.
int modifierOf(DWORD controlKeys) {
    int modifier = 1;
    if (controlKeys & SHIFT_PRESSED) modifier += 1;
    if (controlKeys & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) modifier += 2;
    if (controlKeys & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) modifier += 4;
    return modifier;
}

std::string spelled(const Spelling& spelling, DWORD controlKeys) {
    int modifier = modifierOf(controlKeys);
    std::string with = modifier > 1 ? ";" + std::to_string(modifier) : "";
    if (spelling.final == '~') return "\x1b[" + std::to_string(spelling.number) + with + "~";
    if (modifier > 1) return "\x1b[1" + with + spelling.final;
    return std::string(isFunctionKeyByLetter(spelling.key) ? "\x1bO" : "\x1b[") + spelling.final;
}

const Spelling* spellingOf(WORD key) {
    for (const Spelling& spelling : kSpellings)
        if (spelling.key == key) return &spelling;
    return nullptr;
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
    // At a Windows prompt, Ctrl-Z then Enter ends the input.
    bool endsInput = afterCtrlZ_ && key.virtualKey == VK_RETURN;
    afterCtrlZ_ = key.unit == kCtrlZ;
    if (afterCtrlZ_) return {};
    if (endsInput) return std::string(1, kEndOfInput);
    if (const Spelling* spelling = spellingOf(key.virtualKey)) return spelled(*spelling, key.controlKeys);
    switch (key.virtualKey) {
    case VK_RETURN: return "\r";
    case VK_BACK: return altHeld(key.controlKeys) ? "\x1b\x7f" : "\x7f";
    case VK_ESCAPE: return "\x1b";
    default: break;
    }
    bool ctrl = key.controlKeys & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED);
    if (key.unit == 0 && ctrl && key.virtualKey >= 'A' && key.virtualKey <= 'Z')
        return std::string(1, static_cast<char>(key.virtualKey - 'A' + 1));
    if (key.unit != 0) return (altAlone(key.controlKeys) ? "\x1b" : "") + text(key.unit);
    // A digit of an Alt code, whose character comes as Alt goes up.
    if (key.virtualKey >= VK_NUMPAD0 && key.virtualKey <= VK_NUMPAD9) return {};
    // A key with no character and no VT spelling (Pause, the menu key, a
    // browser key) comes in the form of a function key, numbered by its
    // code: a pause takes it, the editor ignores it, as any function key.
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
