#include "terminal/keys.h"

#include "text/grapheme.h"
#include "text/utf8.h"

namespace qx {

namespace {

constexpr unsigned char kEscape = 0x1B;

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

// A control sequence after its introducer (ESC [, ESC O, or CSI as one
// character): parameter bytes, intermediate bytes, one final byte. rxvt ends
// its shifted keys with '$' instead (ESC [ 2 $), and an old-style mouse
// report (ESC [ M) carries three bytes after its final one.
KeyScan scanSequence(std::string_view bytes, std::size_t start) {
    std::size_t at = start;
    while (at < bytes.size() && inRange(bytes[at], 0x30, 0x3F)) ++at;
    if (at < bytes.size() && bytes[at] == '$') return {at + 1, true};
    while (at < bytes.size() && inRange(bytes[at], 0x20, 0x2F)) ++at;
    if (at == bytes.size()) return {at, false};
    if (!inRange(bytes[at], 0x40, 0x7E)) return {at, true};  // malformed: the odd byte is a key of its own
    if (bytes[at] == 'M' && at == start) {
        constexpr std::size_t kMouseReport = 3;
        std::size_t end = at + 1 + kMouseReport;
        return end <= bytes.size() ? KeyScan{end, true} : KeyScan{bytes.size(), false};
    }
    return {at + 1, true};
}

// A string a terminal sends after ESC ], P, _, ^ or X (OSC, DCS, APC, PM,
// SOS): up to a BEL or the string terminator ESC \.
KeyScan scanString(std::string_view bytes, std::size_t start) {
    for (std::size_t at = start; at < bytes.size(); ++at) {
        if (bytes[at] == '\a') return {at + 1, true};
        if (bytes[at] == '\x1b' && at + 1 < bytes.size() && bytes[at + 1] == '\\') return {at + 2, true};
    }
    return {bytes.size(), false};
}

bool startsString(char introducer) {
    return introducer == ']' || introducer == 'P' || introducer == '_' || introducer == '^' || introducer == 'X';
}

KeyScan scanEscape(std::string_view bytes) {
    if (bytes.size() == 1) return {1, false};  // a lone Esc, unless more follows
    unsigned char second = bytes[1];
    if (second == '[') {
        if (bytes.size() == 2) return {2, false};
        if (bytes[2] == '[')  // the Linux console's F1 to F5: ESC [ [ A to E
            return bytes.size() == 3 ? KeyScan{3, false} : KeyScan{4, true};
        return scanSequence(bytes, 2);
    }
    if (second == 'O') return bytes.size() == 2 ? KeyScan{2, false} : scanSequence(bytes, 2);
    if (startsString(second)) return scanString(bytes, 2);
    // Alt with a key: Esc before the key's own bytes.
    KeyScan key = scanKey(bytes.substr(1));
    return {1 + key.length, key.complete, key.wholeText};
}

// CSI written as a C1 character in UTF-8.
constexpr std::string_view kCsiCharacter = "\xc2\x9b";

// What terminals send for the keys the line editor knows: xterm and its
// kin in normal and application cursor mode, the Linux console and rxvt,
// and the Emacs-style control keys.
struct Spelling {
    std::string_view bytes;
    Key key;
};

constexpr Spelling kSpellings[] = {
    {"\r", Key::Enter},        {"\n", Key::Enter},
    {"\x04", Key::EndOfInput},
    {"\x7f", Key::Backspace},  {"\x08", Key::Backspace},
    {"\x1b[3~", Key::Delete},
    {"\x1b[D", Key::Left},     {"\x1bOD", Key::Left},     {"\x02", Key::Left},
    {"\x1b[C", Key::Right},    {"\x1bOC", Key::Right},    {"\x06", Key::Right},
    {"\x1b[H", Key::Home},     {"\x1bOH", Key::Home},     {"\x1b[1~", Key::Home},
    {"\x1b[7~", Key::Home},    {"\x01", Key::Home},
    {"\x1b[F", Key::End},      {"\x1bOF", Key::End},      {"\x1b[4~", Key::End},
    {"\x1b[8~", Key::End},     {"\x05", Key::End},
    {"\x1b[A", Key::Up},       {"\x1bOA", Key::Up},       {"\x10", Key::Up},
    {"\x1b[B", Key::Down},     {"\x1bOB", Key::Down},     {"\x0e", Key::Down},
    {"\x15", Key::CtrlU},
    {"\x0b", Key::CtrlK},
    {"\x17", Key::CtrlW},
    // Words: Alt and a letter is Esc and the letter; Ctrl-Left is CSI 1;5 D
    // in xterm, VTE and the Windows console, ESC O d in rxvt, CSI 5 D in
    // older xterms, and Alt-Left (ESC ESC [ D) in rxvt as readline's
    // inputrc binds it.
    {"\x1b" "b", Key::WordLeft},   {"\x1b" "B", Key::WordLeft},    {"\x1b[1;5D", Key::WordLeft},
    {"\x1bOd", Key::WordLeft},     {"\x1b[5D", Key::WordLeft},     {"\x1b\x1b[D", Key::WordLeft},
    {"\x1b" "f", Key::WordRight},  {"\x1b" "F", Key::WordRight},   {"\x1b[1;5C", Key::WordRight},
    {"\x1bOc", Key::WordRight},    {"\x1b[5C", Key::WordRight},    {"\x1b\x1b[C", Key::WordRight},
    {"\x1b" "d", Key::AltD},       {"\x1b" "D", Key::AltD},
    {"\x1b\x7f", Key::AltBackspace}, {"\x1b\x08", Key::AltBackspace},
    {"\x19", Key::CtrlY},
    {"\x14", Key::CtrlT},
    {"\x12", Key::CtrlR},
    {"\x07", Key::CtrlG},
    {"\x1b", Key::Escape},
};

// Text is a whole character that shows: not a control, C1 ones included,
// and not a byte that is no UTF-8.
bool isText(std::string_view key) {
    Utf8Char first = decodeUtf8(key);
    return first.valid && !isControl(first.codePoint);
}

// Every spelling starts with a control byte (ESC among them) or DEL, so
// typed text needs no look at them.
bool mayBeSpelled(std::string_view key) {
    unsigned char first = key[0];
    return first < 0x20 || first == 0x7F;
}

}  // namespace

KeyScan scanKey(std::string_view bytes) {
    if (bytes.empty()) return {0, false};
    unsigned char first = bytes[0];
    if (first == kEscape) return scanEscape(bytes);
    if (first < 0x20 || first == 0x7F) return {1, true};
    if (bytes.substr(0, 2) == kCsiCharacter) return scanSequence(bytes, 2);
    GraphemeScan grapheme = scanGrapheme(bytes);
    bool cutShort = grapheme.length < bytes.size() || decodeUtf8(bytes).length == 0;
    return {grapheme.length, grapheme.complete, !grapheme.complete && !cutShort};
}

Key decodeKey(std::string_view key) {
    if (key.empty()) return Key::Ignored;
    if (!mayBeSpelled(key)) return isText(key) ? Key::Text : Key::Ignored;
    for (const Spelling& spelling : kSpellings)
        if (key == spelling.bytes) return spelling.key;
    return isText(key) ? Key::Text : Key::Ignored;
}

}  // namespace qx
