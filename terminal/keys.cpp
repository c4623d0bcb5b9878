#include "terminal/keys.h"

#include <algorithm>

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
// and the Emacs-style control keys. A key's first row is xterm's normal
// spelling of it, which the Windows console's keys are given.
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
    {"\x1a\r", Key::CtrlZEnter},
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

std::string_view spellingOf(Key key) {
    for (const Spelling& spelling : kSpellings)
        if (spelling.key == key) return spelling.bytes;
    return {};
}

namespace {

// Whether `typed` holds a whole key, taken as `taking` says. A letter of
// one byte is handed to the line editor at once, without a look for a
// mark after it: the editor joins a mark typed later to it itself, and
// terminals join a mark to the character before it whenever it comes.
bool holdsWholeKey(std::string_view typed, const KeyScan& scan, Keyboard::Taking taking) {
    if (typed.empty()) return false;
    if (scan.complete) return true;
    bool oneByteLetter = scan.wholeText && scan.length == 1 && static_cast<unsigned char>(typed[0]) < 0x80;
    return oneByteLetter && taking == Keyboard::Taking::AsItComes;
}

// What joins whole characters (a joiner and the emoji after it, a mark)
// is taken with them only if it has come already: the parts of an emoji
// sequence, which a terminal such as tmux joins only when they come in one
// write, are taken together. A pause looks without reading, for what it
// does not take is the next reader's: the shell's, after the last pause.
RestOfKey restOfKey(std::string_view typed, const KeyScan& scan, Keyboard::Taking taking) {
    if (typed.empty()) return RestOfKey::FirstByte;
    if (!scan.wholeText) return RestOfKey::Briefly;
    return taking == Keyboard::Taking::WholeCharacter ? RestOfKey::WhatCanBeSeen : RestOfKey::WhatHasCome;
}

// Frames one key of `source` as it stands after waiting for the rest of it.
Waited frameKey(KeySource& source, Keyboard::Taking taking, std::string& key, KeyScan& scan,
                std::optional<Keyboard::Clock::time_point> firstByteBy) {
    Waited more = Waited::Input;
    for (;;) {
        std::string_view typed = source.typed();
        scan = scanKey(typed);
        if (holdsWholeKey(typed, scan, taking)) break;
        more = source.more(restOfKey(typed, scan, taking), firstByteBy ? millisecondsUntil(*firstByteBy) : -1);
        if (more == Waited::Input) continue;
        // Whoever waits draws again; what came of the key stays untaken.
        if (more == Waited::Resized || more == Waited::Resumed) return more;
        break;  // nothing more has come, or the input ended
    }
    std::string_view typed = source.typed();
    // Nothing typed: the first byte did not come in time, or the input ended.
    if (typed.empty()) return more == Waited::TimedOut ? Waited::TimedOut : Waited::Ended;
    std::size_t length = scan.length > 0 ? std::min(scan.length, typed.size()) : typed.size();
    key.assign(typed.substr(0, length));
    source.take(length);
    return Waited::Input;
}

}  // namespace

Waited KeyFramer::next(KeySource& source, Keyboard::Taking taking, std::string& key) {
    return nextBy(source, taking, key, std::nullopt);
}

Waited KeyFramer::nextBefore(KeySource& source, Keyboard::Clock::time_point deadline, std::string& key) {
    return nextBy(source, Keyboard::Taking::AsItComes, key, deadline);
}

Waited KeyFramer::nextBy(KeySource& source, Keyboard::Taking taking, std::string& key,
                         std::optional<Keyboard::Clock::time_point> firstByteBy) {
    for (;;) {
        KeyScan scan{};
        Waited waited = frameKey(source, taking, key, scan, firstByteBy);
        if (waited != Waited::Input) return waited;
        bool restOfPauseKey =
            !pauseKey_.empty() && scanGrapheme(pauseKey_ + key).length == pauseKey_.size() + key.size();
        if (restOfPauseKey) {
            pauseKey_ += key;
            continue;
        }
        bool mayBeJoined = taking == Keyboard::Taking::WholeCharacter && scan.wholeText && !scan.complete;
        pauseKey_ = mayBeJoined ? key : std::string();
        return Waited::Input;
    }
}

}  // namespace qx
