#include <algorithm>
#include <chrono>
#include <deque>
#include <string>
#include <vector>
#include <windows.h>

#include <gtest/gtest.h>

#include "captured_output.h"
#include "terminal/keys.h"
#include "terminal/line_editor.h"
#include "windows/console_keyboard.h"

namespace qx {

namespace {

using Taking = Keyboard::Taking;

// The console's input, as a list of events already typed.
struct TypedEvents : InputEvents {
    std::deque<InputEvent> events;
    int slept = 0;
    bool unreadable = false;  // the console's input cannot be read

    Waited next(InputEvent& event, int timeoutMs) override {
        if (unreadable) return Waited::Ended;
        if (events.empty()) return timeoutMs < 0 ? Waited::Ended : Waited::TimedOut;
        event = events.front();
        events.pop_front();
        return Waited::Input;
    }
    std::vector<InputEvent> waiting(std::size_t count) override {
        return {events.begin(), events.begin() + static_cast<long>(std::min(count, events.size()))};
    }
    void giveBack(const std::vector<InputEvent>& back) override {
        events.insert(events.begin(), back.begin(), back.end());
    }
    void sleep(int milliseconds) override { slept += milliseconds; }
};

InputEvent keyEvent(bool down, WORD key, char16_t unit, DWORD controlKeys = 0) {
    InputEvent event;
    event.kind = InputEvent::Kind::Key;
    event.key = {down, key, unit, controlKeys, 1};
    return event;
}

// A key as the console hands it over: down, then up.
std::vector<InputEvent> press(WORD key, char16_t unit = 0, DWORD controlKeys = 0) {
    return {keyEvent(true, key, unit, controlKeys), keyEvent(false, key, unit, controlKeys)};
}

std::vector<InputEvent> operator+(std::vector<InputEvent> first, const std::vector<InputEvent>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

const std::vector<InputEvent> kResize = {InputEvent{InputEvent::Kind::WindowSize, {}}};
const std::vector<InputEvent> kFocus = {InputEvent{InputEvent::Kind::Other, {}}};

// Every key the events make, taken as `taking` takes them, each in its
// bytes, "(resized)" for a change of size; to the end of the events.
std::vector<std::string> keysOf(const std::vector<InputEvent>& events, Taking taking = Taking::WholeCharacter) {
    TypedEvents typed;
    typed.events.assign(events.begin(), events.end());
    ConsoleKeyboard keyboard(typed, ConsoleKeyboard::Reading::EveryKey);
    std::vector<std::string> keys;
    for (std::string key;;) {
        Waited waited = keyboard.nextKey(key, taking);
        if (waited == Waited::Ended) return keys;
        keys.push_back(waited == Waited::Resized ? "(resized)" : key);
    }
}

using Keys = std::vector<std::string>;

// What the console's key events become: the bytes a VT terminal (xterm)
// sends for the same keys, so the one decoder and editor take them. The
// events are as wine's console and Windows' make them.
TEST(ConsoleKeyboard, KeyEventsAreSpelledAsATerminalSendsThem) {
    constexpr DWORD kLeftCtrl = LEFT_CTRL_PRESSED, kLeftAlt = LEFT_ALT_PRESSED;
    const struct {
        const char* what;
        std::vector<InputEvent> events;
        Keys keys;
    } cases[] = {
        {"a letter", press('A', u'a'), {"a"}},
        {"arrows", press(VK_UP) + press(VK_DOWN) + press(VK_RIGHT) + press(VK_LEFT),
         {"\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D"}},
        {"Home, End, Delete", press(VK_HOME) + press(VK_END) + press(VK_DELETE), {"\x1b[H", "\x1b[F", "\x1b[3~"}},
        {"Ctrl-Left, Ctrl-Right", press(VK_LEFT, 0, kLeftCtrl) + press(VK_RIGHT, 0, RIGHT_CTRL_PRESSED),
         {"\x1b[1;5D", "\x1b[1;5C"}},
        {"Shift-Delete", press(VK_DELETE, 0, SHIFT_PRESSED), {"\x1b[3;2~"}},
        {"Alt-Left, Shift-Alt-Right, Ctrl-Shift-Alt-Home: each modifier its own weight",
         press(VK_LEFT, 0, kLeftAlt) + press(VK_RIGHT, 0, SHIFT_PRESSED | RIGHT_ALT_PRESSED) +
             press(VK_HOME, 0, SHIFT_PRESSED | kLeftAlt | kLeftCtrl),
         {"\x1b[1;3D", "\x1b[1;4C", "\x1b[1;8H"}},
        {"F1, F5, Insert: function keys numbered by their codes", press(VK_F1) + press(VK_F5) + press(VK_INSERT),
         {"\x1b[112~", "\x1b[116~", "\x1b[45~"}},
        {"Alt-Backspace", press(VK_BACK, u'\b', kLeftAlt), {"\x1b\x7f"}},
        {"Enter", press(VK_RETURN, u'\r'), {"\r"}},
        {"Alt-Enter, as a terminal sends it", press(VK_RETURN, u'\r', kLeftAlt), {"\x1b\r"}},
        {"Backspace, as the console types it", press(VK_BACK, u'\b'), {"\x7f"}},
        {"Esc, which wine types as no character", press(VK_ESCAPE), {"\x1b"}},
        {"Tab", press(VK_TAB, u'\t'), {"\t"}},
        {"Ctrl-A, Ctrl-W as typed", press('A', 0x01, kLeftCtrl) + press('W', 0x17, kLeftCtrl), {"\x01", "\x17"}},
        {"Ctrl-K with no character", press('K', 0, kLeftCtrl), {"\x0b"}},
        {"Ctrl-A, Ctrl-Z with no character: the first and last letters",
         press('A', 0, RIGHT_CTRL_PRESSED) + press('Z', 0, RIGHT_CTRL_PRESSED), {"\x01", "\x1a"}},
        {"Ctrl-D", press('D', 0x04, kLeftCtrl), {"\x04"}},
        {"Alt-x", press(VK_MENU, 0, kLeftAlt) + press('X', u'x', kLeftAlt), {"\x1bx"}},
        {"Alt-B, Alt-F, Alt-D", press('B', u'b', kLeftAlt) + press('F', u'f', kLeftAlt) + press('D', u'd', kLeftAlt),
         {"\x1b" "b", "\x1b" "f", "\x1b" "d"}},
        {"Alt-Backspace, as Windows and as wine's console (with Ctrl) give it",
         press(VK_BACK, u'\b', kLeftAlt) + press(VK_BACK, 0x7f, kLeftAlt | kLeftCtrl), {"\x1b\x7f", "\x1b\x7f"}},
        {"Ctrl-Backspace", press(VK_BACK, 0x7f, kLeftCtrl), {"\x7f"}},
        {"Ctrl-Y, Ctrl-T, Ctrl-R, Ctrl-G as typed",
         press('Y', 0x19, kLeftCtrl) + press('T', 0x14, kLeftCtrl) + press('R', 0x12, kLeftCtrl) +
             press('G', 0x07, kLeftCtrl),
         {"\x19", "\x14", "\x12", "\x07"}},
        {"AltGr types its character", press('Q', u'@', RIGHT_ALT_PRESSED | kLeftCtrl), {"@"}},
        {"Ctrl and Alt, the right Ctrl, type a character as AltGr", press('Q', u'@', RIGHT_CTRL_PRESSED | kLeftAlt),
         {"@"}},
        {"the right Alt, where it is no AltGr, with a letter and with Backspace",
         press('X', u'x', RIGHT_ALT_PRESSED) + press(VK_BACK, u'\b', RIGHT_ALT_PRESSED), {"\x1bx", "\x1b\x7f"}},
        {"Shift, Ctrl, Alt and Caps Lock alone",
         press(VK_SHIFT, 0, SHIFT_PRESSED) + press(VK_CONTROL, 0, kLeftCtrl) + press(VK_MENU, 0, kLeftAlt) +
             press(VK_CAPITAL) + press('K', u'k'),
         {"k"}},
        {"a key with no spelling", press(VK_PAUSE), {"\x1b[19~"}},
        {"a key the console could not name", press(0) + press('K', u'k'), {"k"}},
        {"Alt with a code on the keypad",
         std::vector<InputEvent>{keyEvent(true, VK_MENU, 0, kLeftAlt)} + press(VK_NUMPAD2, 0, kLeftAlt) +
             press(VK_NUMPAD3, 0, kLeftAlt) + std::vector<InputEvent>{keyEvent(false, VK_MENU, u'\u00e9')},
         {"\xc3\xa9"}},
        {"Alt with a code of the keypad's first and last digits",
         std::vector<InputEvent>{keyEvent(true, VK_MENU, 0, kLeftAlt)} + press(VK_NUMPAD0, 0, kLeftAlt) +
             press(VK_NUMPAD2, 0, kLeftAlt) + press(VK_NUMPAD3, 0, kLeftAlt) + press(VK_NUMPAD9, 0, kLeftAlt) +
             std::vector<InputEvent>{keyEvent(false, VK_MENU, u'\u00ef')},
         {"\xc3\xaf"}},
        {"a Thai letter", press(0, u'\u0e2a'), {"\xe0\xb8\xaa"}},
        {"an emoji, from its two halves", press(0, 0xd83e) + press(0, 0xdee0), {"\xf0\x9f\xab\xa0"}},
        {"an emoji, the halves going up after both went down",
         std::vector<InputEvent>{keyEvent(true, 0, 0xd83e), keyEvent(true, 0, 0xdee0), keyEvent(false, 0, 0xd83e),
                                   keyEvent(false, 0, 0xdee0)} + press('K', u'k'),
         {"\xf0\x9f\xab\xa0", "k"}},
        {"a first half whose partner never came", press(0, 0xd83e) + press('K', u'k') + press(0, 0xdee0), {"k"}},
        {"a first half, then an arrow, then a second half", press(0, 0xd83e) + press(VK_LEFT) + press(0, 0xdee0),
         {"\x1b[D"}},
        {"Ctrl-Z, as at a pause", press('Z', 0x1a, kLeftCtrl) + press('Z', 0, kLeftCtrl), {"\x1a", "\x1a"}},
        {"a focus event is no key", kFocus + press('K', u'k'), {"k"}},
        {"a change of size, among the keys", press('A', u'a') + kResize + press('B', u'b'), {"a", "(resized)", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(keysOf(c.events), c.keys) << c.what;
}

// A key held down comes as one event with a count; a count of 0, as a
// program that types into the console may give, is the key once.
TEST(ConsoleKeyboard, AKeyHeldDownIsThatManyKeys) {
    const struct {
        WORD key;
        char16_t unit;
        unsigned short count;
        Keys keys;
    } cases[] = {
        {VK_LEFT, 0, 3, {"\x1b[D", "\x1b[D", "\x1b[D"}},
        {'A', u'a', 2, {"a", "a"}},
        {'A', u'a', 0, {"a"}},
    };
    for (const auto& c : cases) {
        InputEvent held = keyEvent(true, c.key, c.unit);
        held.key.repeatCount = c.count;
        EXPECT_EQ(keysOf({held, keyEvent(false, c.key, c.unit)}), c.keys) << "count " << c.count;
    }
}

// A character and a mark typed as keys of their own: a pause takes them as
// one character, looking at the events after it without reading them; the
// line editor takes a letter of one byte at once and joins the mark
// itself, and any other character with what has come of it, as from a
// terminal.
TEST(ConsoleKeyboard, APauseTakesACharacterWithTheMarksThatCameWithIt) {
    std::vector<InputEvent> thai = press(0, u'\u0e2a') + press(0, u'\u0e31') + press('K', u'k');
    std::vector<InputEvent> latin = press('E', u'e') + press(0, u'\u0301') + press('K', u'k');
    EXPECT_EQ(keysOf(thai, Taking::WholeCharacter), (Keys{"\xe0\xb8\xaa\xe0\xb8\xb1", "k"}));
    EXPECT_EQ(keysOf(thai, Taking::AsItComes), (Keys{"\xe0\xb8\xaa\xe0\xb8\xb1", "k"}));
    EXPECT_EQ(keysOf(latin, Taking::WholeCharacter), (Keys{"e\xcc\x81", "k"}));
    EXPECT_EQ(keysOf(latin, Taking::AsItComes), (Keys{"e", "\xcc\x81", "k"}));
    // A waving hand and its skin tone: both beyond the Basic Multilingual
    // Plane, so four events, each half looked at before it is read.
    std::vector<InputEvent> wave = press(0, 0xd83d) + press(0, 0xdc4b) + press(0, 0xd83c) + press(0, 0xdffd);
    EXPECT_EQ(keysOf(wave + press('K', u'k'), Taking::WholeCharacter),
              (Keys{"\xf0\x9f\x91\x8b\xf0\x9f\x8f\xbd", "k"}));
}

// Keys typed during a delay are read from the console, so that the wait
// does not end at once, again and again, on events nobody takes, and kept,
// in order, for the reads that want them. A change of size ends the delay.
TEST(ConsoleKeyboard, KeysTypedDuringADelayWaitForTheirRead) {
    TypedEvents typed;
    for (const InputEvent& event : press('B', u'b') + kFocus + press(VK_UP) + kResize + press('O', u'o'))
        typed.events.push_back(event);
    ConsoleKeyboard keyboard(typed, ConsoleKeyboard::Reading::EveryKey);
    auto soon = Keyboard::Clock::now() + std::chrono::milliseconds(10);
    EXPECT_EQ(keyboard.waitUntil(soon), Waited::Resized);
    EXPECT_EQ(keyboard.waitUntil(soon), Waited::TimedOut);
    EXPECT_TRUE(typed.events.empty());
    Keys keys;
    for (std::string key; keyboard.nextKey(key, Taking::AsItComes) == Waited::Input;) keys.push_back(key);
    EXPECT_EQ(keys, (Keys{"b", "\x1b[A", "o"}));
}

// Where the console reads the lines itself, a delay leaves what is typed
// with it, for that read; a pause takes one key and no more.
TEST(ConsoleKeyboard, WhereTheConsoleReadsTheLinesADelayLeavesTheKeys) {
    TypedEvents typed;
    for (const InputEvent& event : press('B', u'b') + press('O', u'o')) typed.events.push_back(event);
    ConsoleKeyboard keyboard(typed, ConsoleKeyboard::Reading::Pauses);
    EXPECT_EQ(keyboard.waitUntil(Keyboard::Clock::now() + std::chrono::milliseconds(20)), Waited::TimedOut);
    EXPECT_EQ(typed.events.size(), 4u);
    EXPECT_GT(typed.slept, 0);
    std::string key;
    EXPECT_EQ(keyboard.nextKey(key, Taking::WholeCharacter), Waited::Input);
    EXPECT_EQ(key, "b");
    // The console's line input reads the rest: the key going up went with
    // the key, and the "o" looked at for a mark stays.
    ASSERT_EQ(typed.events.size(), 2u);
    EXPECT_EQ(typed.events.front().key.unit, u'o');
}

// At the end of the run the keys read during a delay and not taken go back
// to the console, before those typed after them, for the program that
// reads it next; a pause takes one key of them and nothing after it.
TEST(ConsoleKeyboard, KeysNotTakenAreGivenBackInOrder) {
    TypedEvents typed;
    for (const InputEvent& event : press('K', u'k') + press('E', u'e') + press(VK_RETURN, u'\r'))
        typed.events.push_back(event);
    ConsoleKeyboard keyboard(typed, ConsoleKeyboard::Reading::EveryKey);
    EXPECT_EQ(keyboard.waitUntil(Keyboard::Clock::now() + std::chrono::milliseconds(10)), Waited::TimedOut);
    EXPECT_TRUE(typed.events.empty()) << "a delay reads the events as they come";
    std::string key;
    EXPECT_EQ(keyboard.nextKey(key, Taking::WholeCharacter), Waited::Input);
    EXPECT_EQ(key, "k");
    for (const InputEvent& event : press('S', u's')) typed.events.push_back(event);  // typed after the delay
    keyboard.giveBackUnread();
    std::u16string left;
    for (const InputEvent& event : typed.events)
        if (event.key.down) left += event.key.unit;
    EXPECT_EQ(left, u"e\rs");
    EXPECT_EQ(typed.events.size(), 6u) << "every event as it came, the keys going up too";
}

// Keys read while the run waits for the console's answer are kept: if it
// never comes, they go back to the console with those not yet taken, in
// order, for the console's own line input; if it does, they were the run's.
TEST(ConsoleKeyboard, KeysTakenWhileKeptGoBackUnlessForgotten) {
    for (bool forgotten : {false, true}) {
        TypedEvents typed;
        for (const InputEvent& event : press('L', u'l') + press('S', u's')) typed.events.push_back(event);
        ConsoleKeyboard keyboard(typed, ConsoleKeyboard::Reading::EveryKey);
        keyboard.keepKeysTaken();
        std::string key;
        EXPECT_EQ(keyboard.nextKeyBefore(key, Keyboard::Clock::now() + std::chrono::milliseconds(10)), Waited::Input);
        EXPECT_EQ(key, "l");
        EXPECT_EQ(keyboard.waitUntil(Keyboard::Clock::now() + std::chrono::milliseconds(10)), Waited::TimedOut);
        if (forgotten) keyboard.forgetKeysTaken();
        keyboard.giveBackUnread();
        std::u16string left;
        for (const InputEvent& event : typed.events)
            if (event.key.down) left += event.key.unit;
        EXPECT_EQ(left, forgotten ? u"s" : u"ls") << "forgotten: " << forgotten;
    }
}

// A key held down during a delay comes as one event with a count: once
// every key of it is taken, nothing of it goes back to the console.
TEST(ConsoleKeyboard, AKeyHeldDownAndTakenIsNotGivenBack) {
    TypedEvents typed;
    InputEvent held = keyEvent(true, 'K', u'k');
    held.key.repeatCount = 2;
    for (const InputEvent& event : std::vector<InputEvent>{held} + press('E', u'e')) typed.events.push_back(event);
    ConsoleKeyboard keyboard(typed, ConsoleKeyboard::Reading::EveryKey);
    EXPECT_EQ(keyboard.waitUntil(Keyboard::Clock::now() + std::chrono::milliseconds(10)), Waited::TimedOut);
    std::string first, second;
    EXPECT_EQ(keyboard.nextKey(first, Taking::WholeCharacter), Waited::Input);
    EXPECT_EQ(keyboard.nextKey(second, Taking::WholeCharacter), Waited::Input);
    EXPECT_EQ(first + second, "kk");
    keyboard.giveBackUnread();
    std::u16string left;
    for (const InputEvent& event : typed.events)
        if (event.key.down) left += event.key.unit;
    EXPECT_EQ(left, u"e");
}

// Ctrl-Z at the console as at a Windows prompt, for the line editor: with
// Enter after it, it ends the input on an empty line and enters a line
// that is not; before any other key it is dropped, and that key is itself.
TEST(ConsoleKeyboard, CtrlZAndEnterEndTheInputOnlyOnAnEmptyLine) {
    constexpr DWORD kLeftCtrl = LEFT_CTRL_PRESSED;
    const std::vector<InputEvent> ctrlZ = press('Z', 0x1a, kLeftCtrl), enter = press(VK_RETURN, u'\r');
    const std::vector<InputEvent> ana = press('A', u'A') + press('N', u'n') + press('A', u'a');
    const struct {
        const char* what;
        std::vector<InputEvent> events;
        std::vector<std::string> lines;  // each line entered, "(end)" where the input ends
    } cases[] = {
        {"on an empty line", ctrlZ + enter + ana + enter, {"(end)"}},
        {"Enter alone enters the empty line", enter + ana + enter, {"", "Ana", "(no more keys)"}},
        {"on a line, the cursor within it", ana + press(VK_LEFT) + press(VK_LEFT) + ctrlZ + enter + ctrlZ + enter,
         {"Ana", "(end)"}},
        {"at the end of a line", ana + ctrlZ + enter + ctrlZ + enter, {"Ana", "(end)"}},
        {"then a letter", ctrlZ + press('B', u'b') + enter + ctrlZ + enter, {"b", "(end)"}},
        {"then Backspace", ana + ctrlZ + press(VK_BACK, u'\b') + enter, {"An", "(no more keys)"}},
        {"twice, then Enter", ctrlZ + ctrlZ + enter, {"(end)"}},
        {"a Ctrl-Z with no character", press('Z', 0, kLeftCtrl) + enter, {"(end)"}},
    };
    for (const auto& c : cases) {
        TypedEvents typed;
        typed.events.assign(c.events.begin(), c.events.end());
        ConsoleKeyboard keyboard(typed, ConsoleKeyboard::Reading::EveryKey);
        History history;
        std::string cut;
        std::vector<std::string> lines;
        for (bool ended = false; !ended;) {
            LineEditor editor(0, 80, history, cut);
            LineEditor::Outcome outcome = LineEditor::Outcome::Editing;
            std::string key;
            Drawing drawn;
            while (outcome == LineEditor::Outcome::Editing && keyboard.nextKey(key, Taking::AsItComes) == Waited::Input)
                outcome = editor.press(decodeKey(key), key, drawn.buffer);
            ended = outcome != LineEditor::Outcome::Entered;
            lines.push_back(outcome == LineEditor::Outcome::Ended ? "(end)" : ended ? "(no more keys)" : editor.text());
        }
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

TEST(ConsoleKeyboard, WithoutAConsoleThereAreNoKeys) {
    TypedEvents typed;
    typed.events.assign({keyEvent(true, 'K', u'k')});
    ConsoleKeyboard keyboard(typed, ConsoleKeyboard::Reading::NoConsole);
    std::string key;
    EXPECT_FALSE(keyboard.hasKeys());
    EXPECT_EQ(keyboard.nextKey(key, Taking::WholeCharacter), Waited::Ended);
    EXPECT_EQ(keyboard.nextKeyBefore(key, Keyboard::Clock::now() + std::chrono::seconds(1)), Waited::Ended);
    EXPECT_EQ(typed.events.size(), 1u);
}

// A delay lasts the time left, whether the console reads the lines itself,
// there is no console, or the console's input cannot be read: the shows
// keep their pace, and no key ends them. The events' sleep is counted, not
// slept.
TEST(ConsoleKeyboard, ADelayLastsTheTimeLeftWhenNoKeyIsRead) {
    using Reading = ConsoleKeyboard::Reading;
    const struct {
        const char* what;
        Reading reading;
        bool unreadable;
    } cases[] = {
        {"the console reads the lines", Reading::Pauses, false},
        {"no console", Reading::NoConsole, false},
        {"an input that cannot be read", Reading::EveryKey, true},
    };
    for (const auto& c : cases) {
        TypedEvents typed;
        typed.unreadable = c.unreadable;
        for (const InputEvent& event : press('K', u'k')) typed.events.push_back(event);
        ConsoleKeyboard keyboard(typed, c.reading);
        EXPECT_EQ(keyboard.waitUntil(Keyboard::Clock::now() + std::chrono::seconds(1)), Waited::TimedOut) << c.what;
        EXPECT_GT(typed.slept, 900) << c.what;
        EXPECT_LE(typed.slept, 1000) << c.what;
        EXPECT_EQ(typed.events.size(), 2u) << c.what << ": a key was read";
    }
}

}  // namespace

}  // namespace qx
