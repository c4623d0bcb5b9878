#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "terminal/keys.h"

namespace qx {

namespace {

// The bytes a terminal sends, what follows them, and how many bytes the key
// at the start has.
struct KeyCase {
    const char* what;
    // Usually one key plus a byte or more that must be left alone, so a scan that runs too far
    // shows up as a wrong length.
    std::string bytes;
    // Counted in bytes, not characters or columns; 0 only for empty input.
    std::size_t length;
    // False when more input could still extend or finish the key. In those cases the length covers
    // all the bytes given: "\x1b[1;5" is 5 bytes and reports 5.
    bool complete;
};

TEST(Keys, OneKeyIsTakenWholeAndNothingMore) {
    const KeyCase cases[] = {
        {"letter", "k", 1, false},  // a combining mark may still follow
        {"letter, then more typing", "k+ 2", 1, true},
        {"Enter", "\n+", 1, true},
        {"Ctrl-A", "\x01x", 1, true},
        {"Backspace", "\x7fx", 1, true},
        {"lone Esc", "\x1b", 1, false},
        {"Up", "\x1b[A+", 3, true},
        {"Ctrl-Up", "\x1b[1;5A+", 6, true},
        {"F5", "\x1b[15~x", 5, true},
        {"bracketed paste start", "\x1b[200~", 6, true},
        {"CSI with an intermediate", "\x1b[1 qx", 5, true},
        {"SS3 F1", "\x1bOPx", 3, true},
        {"SS3 with a modifier", "\x1bO5Px", 4, true},
        {"Linux console F1", "\x1b[[A+", 4, true},
        {"Linux console F5", "\x1b[[E", 4, true},
        {"Alt+x", "\x1b" "x+", 2, true},
        {"Alt+Up, rxvt", "\x1b\x1b[A+", 4, true},
        {"Alt+Esc", "\x1b\x1b", 2, false},
        {"Alt+é", "\x1b\xc3\xa9+", 3, true},
        {"CSI cut short", "\x1b[1;5", 5, false},
        {"SS3 cut short after its introducer", "\x1bO", 2, false},
        {"CSI with a stray byte", "\x1b[1\x01", 3, true},
        {"é, two bytes", "\xc3\xa9+", 2, true},
        {"e and a combining acute", "e\xcc\x81+", 3, true},
        {"red heart with a variation selector", "\xe2\x9d\xa4\xef\xb8\x8f+", 6, true},
        {"thumbs up with a skin tone", "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd+", 8, true},
        {"family: man, ZWJ, woman, ZWJ, girl",
         "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7+", 18, true},
        {"flag of France: two regional indicators", "\xf0\x9f\x87\xab\xf0\x9f\x87\xb7+", 8, true},
        {"two flags are two keys", "\xf0\x9f\x87\xab\xf0\x9f\x87\xb7\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa", 8, true},
        {"keycap one", "1\xef\xb8\x8f\xe2\x83\xa3+", 7, true},
        {"flag of Scotland: tags", "\xf0\x9f\x8f\xb4\xf3\xa0\x81\xa7\xf3\xa0\x81\xa2\xf3\xa0\x81\xb3"
                                   "\xf3\xa0\x81\xa3\xf3\xa0\x81\xb4\xf3\xa0\x81\xbf+", 28, true},
        {"wide character", "\xe4\xb8\xad" "a", 3, true},
        {"UTF-8 cut short", "\xe2\x9d", 2, false},
        {"stray continuation byte", "\x80+", 1, true},
        {"byte that starts nothing", "\xff+", 1, true},
        {"overlong encoding", "\xc0\xaf+", 1, true},
        {"nothing", "", 0, false},
        {"rxvt's Shift-Insert, ended by $", "\x1b[2$x", 4, true},
        {"rxvt's Ctrl-Shift-Delete", "\x1b[3^x", 4, true},
        {"an old mouse report and its three bytes", "\x1b[M !!x", 6, true},
        {"an old mouse report with bytes past ASCII", "\x1b[M\xe0\xa1\xa1x", 6, true},
        {"a mouse report cut short", "\x1b[M !", 5, false},
        {"an old mouse report with nothing after it", "\x1b[M !!", 6, true},
        {"OSC up to BEL", "\x1b]11;rgb:0000/0000/0000\x07x", 24, true},
        {"OSC up to ST", "\x1b]0;title\x1b\\x", 11, true},
        {"DCS", "\x1bP1$r0m\x1b\\x", 9, true},
        {"APC", "\x1b_Gi=1;OK\x1b\\x", 11, true},
        {"PM", "\x1b^note\x07x", 7, true},
        {"SOS", "\x1bXany\x07x", 6, true},
        {"a string not yet ended", "\x1b]11;rgb", 8, false},
        {"CSI as a C1 character in UTF-8", "\xc2\x9b" "Ax", 3, true},
        {"a joiner does not take the Enter after it", "o\xe2\x80\x8d\r", 4, true},
        {"a mark does not take the arrow after it", "e\xcc\x81\x1b[D", 3, true},
        {"a joiner after a letter does not join an emoji", "x\xe2\x80\x8d\xf0\x9f\x9a\x80", 4, true},
    };
    for (const KeyCase& c : cases) {
        KeyScan key = scanKey(c.bytes);
        EXPECT_EQ(key.length, c.length) << c.what;
        EXPECT_EQ(key.complete, c.complete) << c.what;
    }
}

// The control keys, the cursor keys xterm sends outside its keypad mode
// (which terminfo does not list), text, and what is ignored; the keys that
// terminfo lists are checked against it below.
TEST(Keys, EachKeyByItsName) {
    const struct {
        std::string bytes;
        Key key;
    } cases[] = {
        {"\r", Key::Enter},        {"\n", Key::Enter},          {"\x04", Key::EndOfInput},
        {"\x08", Key::Backspace},  {"\x02", Key::Left},         {"\x06", Key::Right},
        {"\x01", Key::Home},       {"\x05", Key::End},          {"\x10", Key::Up},
        {"\x0e", Key::Down},       {"\x15", Key::CtrlU},        {"\x0b", Key::CtrlK},
        {"\x17", Key::CtrlW},      {"\x19", Key::CtrlY},        {"\x14", Key::CtrlT},
        {"\x12", Key::CtrlR},      {"\x07", Key::CtrlG},
        // Alt and a letter as Esc and the letter, Caps Lock on or off;
        // Ctrl-Left and Ctrl-Right as xterm, VTE and the Windows console
        // (CSI 1;5), old xterms (CSI 5) and rxvt (SS3, and Alt-Left) send them.
        {"\x1b" "b", Key::WordLeft},  {"\x1b" "B", Key::WordLeft},  {"\x1b[1;5D", Key::WordLeft},
        {"\x1b[5D", Key::WordLeft},   {"\x1bOd", Key::WordLeft},    {"\x1b\x1b[D", Key::WordLeft},
        {"\x1b" "f", Key::WordRight}, {"\x1b" "F", Key::WordRight}, {"\x1b[1;5C", Key::WordRight},
        {"\x1b[5C", Key::WordRight},  {"\x1bOc", Key::WordRight},   {"\x1b\x1b[C", Key::WordRight},
        {"\x1b" "d", Key::AltD},      {"\x1b" "D", Key::AltD},
        {"\x1b\x7f", Key::AltBackspace}, {"\x1b\x08", Key::AltBackspace},
        {"\x1b[1;3D", Key::Ignored},  // Alt-Left in xterm, which readline leaves unbound
        {"\x1b[H", Key::Home},     {"\x1b[F", Key::End},        {"\x1b[D", Key::Left},
        {"\x1b[C", Key::Right},    {"\x1b[A", Key::Up},         {"\x1b[B", Key::Down},
        {"x", Key::Text},           {"\xc3\xa9", Key::Text},     {"e\xcc\x81", Key::Text},
        {"\xf0\x9f\xa7\x91\xe2\x80\x8d\xf0\x9f\x9a\x80", Key::Text},
        {"\x1b", Key::Escape},     {"\x1b[15~", Key::Ignored},  {"\x1b[1;5A", Key::Ignored},
        {"\x1b[2$", Key::Ignored}, {"\x1b[M !!", Key::Ignored}, {"\x1b]0;title\x07", Key::Ignored},
        {"\xc2\x9b" "A", Key::Ignored},  // CSI as a C1 character
        {"\xc2\x85", Key::Ignored},      // NEL, a C1 control
        {"\xff", Key::Ignored},           // no UTF-8
        {"\x1b" "x", Key::Ignored},       // Alt-x
        {std::string(1, '\0'), Key::Ignored},  // Ctrl-Space
    };
    for (const auto& c : cases) EXPECT_EQ(decodeKey(c.bytes), c.key) << c.bytes;
}

// A Windows console's keys are given the bytes xterm sends for them in its
// normal mode (its cursor keys as CSI, so that Ctrl adds 1;5 to them), and
// every spelling given is read back as its key; a key no terminal spells
// has none.
TEST(Keys, EachKeyIsSpelledAsXtermSendsItAndReadBackAsItself) {
    const struct {
        Key key;
        std::string bytes;
    } cases[] = {
        {Key::Enter, "\r"},          {Key::EndOfInput, "\x04"},    {Key::Backspace, "\x7f"},
        {Key::Delete, "\x1b[3~"},    {Key::Left, "\x1b[D"},        {Key::Right, "\x1b[C"},
        {Key::Home, "\x1b[H"},       {Key::End, "\x1b[F"},         {Key::Up, "\x1b[A"},
        {Key::Down, "\x1b[B"},       {Key::CtrlU, "\x15"},         {Key::CtrlK, "\x0b"},
        {Key::CtrlW, "\x17"},        {Key::CtrlZEnter, "\x1a\r"},  {Key::WordLeft, "\x1b" "b"},
        {Key::WordRight, "\x1b" "f"}, {Key::AltD, "\x1b" "d"},      {Key::AltBackspace, "\x1b\x7f"},
        {Key::CtrlY, "\x19"},        {Key::CtrlT, "\x14"},         {Key::CtrlR, "\x12"},
        {Key::CtrlG, "\x07"},        {Key::Escape, "\x1b"},        {Key::Text, ""},
        {Key::Ignored, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spellingOf(c.key), c.bytes) << static_cast<int>(c.key);
        if (!c.bytes.empty()) {
            EXPECT_EQ(decodeKey(c.bytes), c.key) << c.bytes;
        }
    }
}

// Turns pairs of hex digits into bytes: "1b5b41" gives Esc, "[", "A". An odd digit at the end is
// dropped, and an empty string gives no bytes.
std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// What terminfo says xterm, tmux, screen, the Linux console and rxvt send
// for the editing keys and the function keys (tests/terminfo_keys.py made
// the fixture from infocmp): each is one whole key, and decodes to its key.
TEST(Keys, EveryKeyTerminfoListsIsTakenWholeAsItsKey) {
    const std::map<std::string, Key> named = {
        {"Up", Key::Up},     {"Down", Key::Down},     {"Left", Key::Left},        {"Right", Key::Right},
        {"Home", Key::Home}, {"End", Key::End},       {"Delete", Key::Delete},    {"Backspace", Key::Backspace},
        {"WordLeft", Key::WordLeft}, {"WordRight", Key::WordRight},
        {"Ignored", Key::Ignored},
    };
    std::ifstream fixture(QX_FIXTURES "/terminfo_keys.txt");
    ASSERT_TRUE(fixture) << "no fixture";
    int checked = 0;
    for (std::string line; std::getline(fixture, line); ++checked) {
        std::istringstream fields(line);
        std::string terminal, capability, key, hex;
        fields >> terminal >> capability >> key >> hex;
        ASSERT_TRUE(named.count(key)) << line;
        std::string bytes = fromHex(hex);
        KeyScan scan = scanKey(bytes + "x");
        EXPECT_EQ(scan.length, bytes.size()) << line;
        EXPECT_TRUE(scan.complete) << line;
        EXPECT_EQ(decodeKey(bytes), named.at(key)) << line;
    }
    EXPECT_GT(checked, 0) << "an empty fixture checks nothing";
}

// A keyboard's bytes as they come, a part at each wait; it notes how each
// wait was asked for. A wait that only looks (WhatCanBeSeen) gets nothing
// from it, as from a terminal, which cannot be looked at without reading.
struct ComingBytes : KeySource {
    std::deque<std::string> parts;
    std::string bytes;
    std::vector<RestOfKey> waits;
    int firstByteMs = 0;  // the last wait for a first byte, as asked

    std::string_view typed() const override { return bytes; }
    // With no parts left, a first byte waited for without end never comes:
    // the typing has ended; waited for a while, the time runs out.
    Waited more(RestOfKey wait, int firstByteWaitMs) override {
        waits.push_back(wait);
        if (wait == RestOfKey::FirstByte) firstByteMs = firstByteWaitMs;
        if (wait == RestOfKey::WhatCanBeSeen) return Waited::TimedOut;
        if (parts.empty()) return wait == RestOfKey::FirstByte && firstByteWaitMs < 0 ? Waited::Ended : Waited::TimedOut;
        bytes += parts.front();
        parts.pop_front();
        return Waited::Input;
    }
    void take(std::size_t count) override { bytes.erase(0, count); }
};

// The wait asked for after each part of a key: as long as it takes for the
// first byte, briefly for the rest of a sequence or a character cut short,
// and for what may join whole characters, only what has come (a pause
// only looks).
TEST(KeyFramer, EachWaitForTheRestOfAKeyIsAskedByItsPolicy) {
    using Taking = Keyboard::Taking;
    constexpr RestOfKey kFirst = RestOfKey::FirstByte, kBriefly = RestOfKey::Briefly,
                        kCome = RestOfKey::WhatHasCome, kSeen = RestOfKey::WhatCanBeSeen;
    const struct {
        const char* what;
        std::deque<std::string> parts;
        Taking taking;
        std::string key;
        std::vector<RestOfKey> waits;
    } cases[] = {
        {"a letter for the editor", {"k"}, Taking::AsItComes, "k", {kFirst}},
        {"a letter at a pause", {"k"}, Taking::WholeCharacter, "k", {kFirst, kSeen}},
        {"a lone Esc", {"\x1b"}, Taking::AsItComes, "\x1b", {kFirst, kBriefly}},
        {"an arrow a byte at a time", {"\x1b", "[", "A"}, Taking::WholeCharacter, "\x1b[A", {kFirst, kBriefly, kBriefly}},
        {"a letter of two bytes for the editor", {"\xc3", "\xa4", "+"}, Taking::AsItComes, "\xc3\xa4",
         {kFirst, kBriefly, kCome}},
        {"a letter of two bytes, then its mark", {"\xc3", "\xa4", "\xcc\x81"}, Taking::AsItComes,
         "\xc3\xa4\xcc\x81", {kFirst, kBriefly, kCome, kCome}},
        {"a letter of two bytes at a pause", {"\xc3", "\xa4"}, Taking::WholeCharacter, "\xc3\xa4",
         {kFirst, kBriefly, kSeen}},
        {"Enter", {"\r"}, Taking::WholeCharacter, "\r", {kFirst}},
        {"Alt-B for the editor, without the wait for the rest of a sequence", {"\x1b" "b"}, Taking::AsItComes,
         "\x1b" "b", {kFirst, kCome}},
    };
    for (const auto& c : cases) {
        ComingBytes keyboard;
        keyboard.parts = c.parts;
        KeyFramer framer;
        std::string key;
        EXPECT_EQ(framer.next(keyboard, c.taking, key), Waited::Input) << c.what;
        EXPECT_EQ(key, c.key) << c.what;
        EXPECT_EQ(keyboard.waits, c.waits) << c.what;
    }
}

// A key read with a deadline waits for its first byte until then and no
// longer: no key by then is TimedOut, not the end of the input, and a key
// that comes is taken whole, its rest waited for as any key's.
TEST(KeyFramer, AKeyAskedForByADeadlineWaitsForItsFirstByteUntilThen) {
    using namespace std::chrono_literals;
    KeyFramer framer;
    std::string key;
    ComingBytes silent;
    EXPECT_EQ(framer.nextBefore(silent, Keyboard::Clock::now() + 200ms, key), Waited::TimedOut);
    EXPECT_GT(silent.firstByteMs, 0);
    EXPECT_LE(silent.firstByteMs, 200);
    EXPECT_EQ(framer.nextBefore(silent, Keyboard::Clock::now() - 1s, key), Waited::TimedOut);
    EXPECT_EQ(silent.firstByteMs, 0) << "a deadline gone by waits no more";
    EXPECT_EQ(framer.next(silent, Keyboard::Taking::AsItComes, key), Waited::Ended);
    EXPECT_EQ(silent.firstByteMs, -1) << "without a deadline, for as long as it takes";

    ComingBytes answering;
    answering.parts = {"\x1b", "[1;2R"};
    ASSERT_EQ(framer.nextBefore(answering, Keyboard::Clock::now() + 200ms, key), Waited::Input);
    EXPECT_EQ(key, "\x1b[1;2R");
    EXPECT_EQ(answering.waits, (std::vector<RestOfKey>{RestOfKey::FirstByte, RestOfKey::Briefly}));
}

// What still joins a key a pause took, when it comes, is the rest of that
// key: the next read takes it and gives the key after it. What does not
// join it is a key of its own, and ends the pause's key: a mark that comes
// later is the next key, for the editor to join to the letter before it.
TEST(KeyFramer, TheRestOfAPausesKeyIsTakenByTheNextRead) {
    const struct {
        const char* what;
        std::string pauseKey;
        std::string after;
        std::string next;
        std::string later = {};  // typed after `next`, in a write of its own
    } cases[] = {
        {"a mark after a letter", "e", "\xcc\x81+", "+"},
        {"a variation selector after a heart", "\xe2\x9d\xa4", "\xef\xb8\x8f+", "+"},
        {"the rest of an emoji sequence", "\xf0\x9f\xa7\x91", "\xe2\x80\x8d\xf0\x9f\x9a\x80+", "+"},
        {"the second of a flag's two letters", "\xf0\x9f\x87\xab", "\xf0\x9f\x87\xb7+", "+"},
        {"a letter after a letter", "e", "e", "e"},
        {"a letter after a flag", "\xf0\x9f\x87\xab\xf0\x9f\x87\xb7", "\xf0\x9f\x87\xab", "\xf0\x9f\x87\xab"},
        {"a mark after the letter that followed", "e", "x", "x", "\xcc\x81"},
    };
    for (const auto& c : cases) {
        ComingBytes keyboard;
        keyboard.parts = {c.pauseKey};
        KeyFramer framer;
        std::string key;
        ASSERT_EQ(framer.next(keyboard, Keyboard::Taking::WholeCharacter, key), Waited::Input) << c.what;
        EXPECT_EQ(key, c.pauseKey) << c.what;
        keyboard.parts = {c.after};
        EXPECT_EQ(framer.next(keyboard, Keyboard::Taking::AsItComes, key), Waited::Input) << c.what;
        EXPECT_EQ(key, c.next) << c.what;
        if (c.later.empty()) continue;
        keyboard.parts = {c.later};
        EXPECT_EQ(framer.next(keyboard, Keyboard::Taking::AsItComes, key), Waited::Input) << c.what;
        EXPECT_EQ(key, c.later) << c.what;
    }
}

// A keyboard whose waits end as listed, each with the bytes that came.
struct EndedWaits : KeySource {
    std::deque<std::pair<Waited, std::string>> ends;
    std::string bytes;

    std::string_view typed() const override { return bytes; }
    Waited more(RestOfKey, int) override {
        if (ends.empty()) return Waited::Ended;
        auto [waited, part] = ends.front();
        ends.pop_front();
        bytes += part;
        return waited;
    }
    void take(std::size_t count) override { bytes.erase(0, count); }
};

// A resize, or a continue after fg, ends the wait for a key or for the
// rest of one, so that the screen is drawn again: it is told as such, not
// taken for the end of the input, and what came of the key stays for the
// next read.
TEST(KeyFramer, AResizeOrAContinueEndsTheWaitAndWhatCameStays) {
    constexpr Waited kInput = Waited::Input, kResized = Waited::Resized, kResumed = Waited::Resumed;
    const struct {
        const char* what;
        std::deque<std::pair<Waited, std::string>> ends;
        Waited first;
        std::string keyAfter;
    } cases[] = {
        {"a resize before the key", {{kResized, ""}, {kInput, "x"}}, kResized, "x"},
        {"a continue before the key", {{kResumed, ""}, {kInput, "x"}}, kResumed, "x"},
        {"a resize between an arrow's bytes", {{kInput, "\x1b"}, {kResized, ""}, {kInput, "[D"}}, kResized, "\x1b[D"},
        {"a continue between an arrow's bytes", {{kInput, "\x1b"}, {kResumed, ""}, {kInput, "[D"}}, kResumed,
         "\x1b[D"},
    };
    for (const auto& c : cases) {
        EndedWaits keyboard;
        keyboard.ends = c.ends;
        KeyFramer framer;
        std::string key;
        EXPECT_EQ(framer.next(keyboard, Keyboard::Taking::AsItComes, key), c.first) << c.what;
        EXPECT_EQ(framer.next(keyboard, Keyboard::Taking::AsItComes, key), Waited::Input) << c.what;
        EXPECT_EQ(key, c.keyAfter) << c.what;
    }
}

}  // namespace

}  // namespace qx
