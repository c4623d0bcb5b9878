// How wide text is on the terminal in front of the user: the terminal's
// answers told apart from keys, the widths asked and kept, and whole
// sessions on a model of each terminal measured in
// tests/terminal_widths/measured.txt, drawing by that terminal's widths.

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/session.h"
#include "captured_output.h"
#include "model_keyboard.h"
#include "model_terminal.h"
#include "screens/screens.h"
#include "terminal/answers.h"
#include "terminal/ansi_console.h"
#include "terminal/line_editor.h"
#include "terminal/line_reader.h"
#include "terminal/output_buffer.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_run.h"
#include "terminal/width_asker.h"
#include "terminal/widths.h"
#include "text/grapheme.h"
#include "utf8_text.h"
#include "width_profile.h"

namespace qx {

namespace {

const std::string kTable = QX_TERMINAL_WIDTHS;

const std::string kFamily = utf8Of(U"\U0001F468\u200D\U0001F469\u200D\U0001F467");
const std::string kRedHeart = utf8Of(U"\u2764\uFE0F");

std::size_t countOf(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

TEST(TerminalAnswers, AreToldApartFromKeysAndBounded) {
    using Kind = AnswerScan::Kind;
    const struct {
        std::string bytes;
        Kind kind;
        std::size_t length;
        unsigned row, column;
    } cases[] = {
        {"\x1b[12;34R", Kind::Position, 8, 12, 34},
        {"\x1b[1;2Rab", Kind::Position, 6, 1, 2},  // also Shift-F3: the reader tells them apart
        {"\x1b[9999;9999R", Kind::Position, 12, 9999, 9999},
        {"\x1b[?62;22c", Kind::Attributes, 9, 0, 0},
        {"\x1b[?1;2c", Kind::Attributes, 7, 0, 0},
        {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", Kind::Attributes, 35, 0, 0},  // xterm as a VT420
        {"\x1b[?61;4;6;7;14;21;22;23;24;28;32;42;52;55;56;57;58;59;60;61;62;63c", Kind::Attributes, 66, 0, 0},
        {"\x1b", Kind::Unfinished, 0, 0, 0},
        {"\x1b[", Kind::Unfinished, 0, 0, 0},
        {"\x1b[12;3", Kind::Unfinished, 0, 0, 0},
        {"\x1b[?62;", Kind::Unfinished, 0, 0, 0},
        {"\x1b[12345;1R", Kind::Malformed, 10, 0, 0},
        {"\x1b[0;5R", Kind::Malformed, 6, 0, 0},
        {"\x1b[;5R", Kind::Malformed, 5, 0, 0},
        {"\x1b[5R", Kind::Malformed, 4, 0, 0},
        {"\x1b[1;2;3R", Kind::Malformed, 8, 0, 0},
        {"\x1b[" + std::string(200, '7') + "R", Kind::Malformed, 128, 0, 0},  // no end in sight: cut
        {"\x1b[A", Kind::None, 0, 0, 0},
        {"\x1b[3~", Kind::None, 0, 0, 0},
        {"\x1bOR", Kind::None, 0, 0, 0},
        {"R", Kind::None, 0, 0, 0},
        {"", Kind::None, 0, 0, 0},
    };
    for (const auto& c : cases) {
        AnswerScan scan = scanAnswer(c.bytes);
        EXPECT_EQ(scan.kind, c.kind) << c.bytes.substr(1);
        if (scan.kind == c.kind && c.kind != Kind::None && c.kind != Kind::Unfinished) {
            EXPECT_EQ(scan.length, c.length) << c.bytes.substr(1);
        }
        if (c.kind == Kind::Position) {
            EXPECT_EQ(std::pair(scan.row, scan.column), std::pair(c.row, c.column));
        }
    }
}

TEST(TerminalWidths, AsksOnlyAboutWhatTerminalsDisagreeOn) {
    const struct {
        std::u32string character;
        bool disputed;
    } cases[] = {
        {U"a", false},
        {U"\u65E5", false},                         // CJK: two everywhere
        {U"e\u0301", false},                        // a letter and its mark
        {U"\U0001F44D", false},                     // an emoji of long standing
        {U"\U0001F1EB\U0001F1F7", false},           // a flag
        {U"\u0915\u094D\u0937", false},             // a conjunct
        {U"\u2764", false},                         // the heart as text
        {U"\u2764\uFE0F", true},                    // with the emoji selector
        {U"\U0001F44D\U0001F3FD", true},            // a skin tone
        {U"\U0001F44D\U0001F3FB", true},            // the lightest and the darkest
        {U"\U0001F44D\U0001F3FF", true},
        {U"\U0001F468\u200D\U0001F469\u200D\U0001F467", true},
        {U"1\uFE0F\u20E3", true},                   // a keycap
        {U"\u1100\u1161\u11A8", true},              // conjoining jamo
        {U"\U0001FABF", true},                      // an emoji newer than many terminals
        {U"\u00AD", true},
        {U"\u200B", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TerminalWidths::disputed(utf8Of(c.character)), c.disputed) << utf8Of(c.character);
}

// A joiner that ends a character joins nothing and is never written: tmux
// with wrapping off would join the next character written, anywhere, to it.
TEST(TerminalWidths, AJoinerThatJoinsNothingIsNotWritten) {
    const std::string joiner = utf8Of(U"\u200D");
    EXPECT_EQ(shownPart("o" + joiner), "o");
    EXPECT_EQ(shownPart(kFamily), kFamily);
    EXPECT_EQ(shownPart(joiner), joiner) << "alone, it is what the character is";

    History history;
    std::string cut;
    LineEditor editor(19, 80, history, cut);
    Drawing drawing;
    for (std::string key : {std::string("B"), std::string("o"), joiner, std::string("x")})
        editor.press(Key::Text, key, drawing.buffer);
    const std::string all = drawing.text();
    EXPECT_EQ(editor.text(), "Bo" + joiner + "x");
    EXPECT_EQ(all.find(joiner), std::string::npos) << all;
    EXPECT_EQ(editor.shown(), "Box");

    // Nor on the screen, where a name that ends in one is greeted.
    Screen screen(false);
    screen.add("Hello, ", std::nullopt, {});
    screen.add("Bo" + joiner, std::nullopt, Fit{Fit::Flow::Name});
    screen.add("!\n", std::nullopt, {});
    Drawing greeted;
    screen.show(greeted.buffer, {80, 24});
    EXPECT_EQ(greeted.text(), "Hello, Bo!\n");
}

// The parts of the asking, on a model terminal.
struct Asking {
    explicit Asking(WidthProfile profile, bool silent = false, unsigned columns = 80)
        : terminal(columns, 24, std::move(profile), silent), asker(buffer, answers) {
        widths.askWith(&asker);
    }
    ModelTerminal terminal;
    ModelKeyboard keyboard{terminal, {}};
    TerminalKeys answers{keyboard};
    OutputBuffer buffer{terminal};
    TerminalAsker asker;
    TerminalWidths widths;
};

// Every character the table measured, learned in one request at the top of
// a screen, is then as wide as that terminal draws it, and nothing of the
// asking stays on the screen.
TEST(TerminalWidths, LearnEachMeasuredTerminalsWidthsInOneRequest) {
    std::vector<std::string> terminals = WidthProfile::terminals(kTable);
    ASSERT_GE(terminals.size(), 10u);
    for (const std::string& name : terminals) {
        WidthProfile profile = WidthProfile::measured(kTable, name);
        Asking asking(profile);
        std::string all;
        for (const std::string& text : profile.texts()) all += text + " ";
        asking.widths.learn(all, 80);
        for (const std::string& text : profile.texts())
            EXPECT_EQ(asking.widths.columnsOf(text), profile.widthOf(text)) << name << ": " << text;
        EXPECT_EQ(countOf(asking.terminal.written, "\x1b[c"), 2u) << name << ": the first request, then one";
        EXPECT_EQ(asking.terminal.text(), std::string(24, '\n')) << name;
        EXPECT_EQ(asking.terminal.cursorColumn(), 0u) << name;

        std::size_t written = asking.terminal.written.size();
        asking.widths.learn(all, 80);
        EXPECT_EQ(asking.terminal.written.size(), written) << name << ": what is known is not asked again";
    }
}

// A character drawn from the last column cannot be measured there: it is
// counted, and asked about again where there is room.
TEST(TerminalWidths, AnAnswerCutAtTheEdgeIsNotTaken) {
    // Asked from the last column, or from the one before it, where a wide
    // character fills the row and the cursor stays on its last column: the
    // answer says too little, so it is not kept, and the next ask, away
    // from the edge, learns it.
    for (std::size_t before : {18u, 19u}) {
        Asking asking(WidthProfile::measured(kTable, "kitty"), false, 20);
        asking.terminal.writeAll(std::string(before, '.'));
        asking.widths.learn(kRedHeart, 20);
        EXPECT_EQ(asking.widths.columnsOf(kRedHeart), 1u) << "counted, after " << before;
        asking.terminal.writeAll("\r\n");
        asking.widths.learn(kRedHeart, 20);
        EXPECT_EQ(asking.widths.columnsOf(kRedHeart), 2u) << "as kitty draws it, after " << before;
    }
}

// A terminal that answers nothing is asked once, at the start, and never
// again: its characters are counted.
TEST(TerminalWidths, ATerminalThatAnswersNothingIsAskedNothingMore) {
    Asking asking(WidthProfile::measured(kTable, "kitty"), true);
    asking.widths.learn(kRedHeart, 80);
    EXPECT_EQ(asking.widths.columnsOf(kRedHeart), 1u);
    std::size_t written = asking.terminal.written.size();
    asking.widths.learn(kFamily + kRedHeart, 80);
    EXPECT_EQ(asking.terminal.written.size(), written);
    EXPECT_FALSE(asking.answers.mayAsk());
}

// Keys typed while answers are awaited come after, in order; answers that
// come late are dropped, never typed; a report that comes when none is
// awaited is a key (Shift-F3 on some terminals).
TEST(TerminalKeys, KeepKeysTypedMeanwhileAndDropLateAnswers) {
    WidthProfile xterm = WidthProfile::measured(kTable, "xterm");
    ModelTerminal terminal(80, 24, xterm);
    ModelKeyboard keyboard(terminal, {"a", "b", "c", "\x1b[1;2R"});
    TerminalKeys keys(keyboard);
    OutputBuffer buffer(terminal);
    TerminalAsker asker(buffer, keys);
    TerminalWidths widths;
    widths.askWith(&asker);
    keyboard.typeWhileAsked(2);
    widths.learn(kFamily, 80);
    EXPECT_EQ(widths.columnsOf(kFamily), 6u) << "the answers after the keys are still the answers";

    std::vector<std::string> got;
    for (std::string key; keys.nextKey(key, Keyboard::Taking::AsItComes) == Waited::Input;) got.push_back(key);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c", "\x1b[1;2R"}));
}

// Editing keys typed while the terminal is asked are the user's line: an
// Enter, a Backspace or an arrow typed then is kept in its place.
TEST(TerminalKeys, KeepEditingKeysTypedMeanwhileInOrder) {
    WidthProfile xterm = WidthProfile::measured(kTable, "xterm");
    ModelTerminal terminal(80, 24, xterm);
    const std::vector<std::string> typed{"7", "\x7f", "4", "\x1b[D", "2", "\r"};
    ModelKeyboard keyboard(terminal, typed);
    TerminalKeys keys(keyboard);
    OutputBuffer buffer(terminal);
    TerminalAsker asker(buffer, keys);
    TerminalWidths widths;
    widths.askWith(&asker);
    keyboard.typeWhileAsked(typed.size());
    widths.learn(kFamily, 80);
    EXPECT_EQ(widths.columnsOf(kFamily), 6u);

    std::vector<std::string> got;
    for (std::string key; keys.nextKey(key, Keyboard::Taking::AsItComes) == Waited::Input;) got.push_back(key);
    EXPECT_EQ(got, typed);
}

TEST(TerminalKeys, DropAnswersThatComeAfterTheWaitForThem) {
    ModelTerminal terminal(80, 24, {}, true);
    ModelKeyboard keyboard(terminal, {"x", "\x1b[1;2R"});
    TerminalKeys keys(keyboard);
    OutputBuffer buffer(terminal);
    TerminalAsker asker(buffer, keys);
    TerminalWidths widths;
    widths.askWith(&asker);
    widths.learn(kFamily, 80);  // unanswered: the terminal is taken to answer nothing
    ASSERT_FALSE(keys.mayAsk());
    // The answers to the first request and to the question, late, before a key.
    terminal.answers = "\x1b[?62;22c\x1b[1;1R\x1b[1;7R\x1b[99999;1R\x1b[?62;22c";
    std::string key;
    ASSERT_EQ(keys.nextKey(key, Keyboard::Taking::AsItComes), Waited::Input);
    EXPECT_EQ(key, "x");
    EXPECT_TRUE(keys.mayAsk()) << "a terminal that answers late is asked again";
    ASSERT_EQ(keys.nextKey(key, Keyboard::Taking::AsItComes), Waited::Input);
    EXPECT_EQ(key, "\x1b[1;2R") << "nothing awaited: a key";
}

// A lone Esc starts an answer's bytes, but it came whole as a key: it is
// the user's (it leaves a search), on a terminal that never answered the
// request sent at the start as on one that answers while it is typed.
TEST(TerminalKeys, ALoneEscIsAKeyWhileAnswersAreAwaited) {
    ModelTerminal silent(80, 24, {}, true);
    ModelKeyboard typing(silent, {"\x1b", "x"});
    TerminalKeys unanswered(typing);
    unanswered.fenceSent();
    std::string key;
    ASSERT_EQ(unanswered.nextKey(key, Keyboard::Taking::AsItComes), Waited::Input);
    EXPECT_EQ(key, "\x1b") << "the fence unanswered";

    ModelTerminal terminal(80, 24, {}, true);
    terminal.answers = "\x1b[?62;22c";
    ModelKeyboard keyboard(terminal, {"\x1b", "x"});
    TerminalKeys keys(keyboard);
    keys.fenceSent();
    keyboard.typeWhileAsked(1);
    AnswerScan answer;
    ASSERT_EQ(keys.nextAnswer(answer), Waited::Input);
    EXPECT_EQ(answer.kind, AnswerScan::Kind::Attributes);
    ASSERT_EQ(keys.nextKey(key, Keyboard::Taking::AsItComes), Waited::Input);
    EXPECT_EQ(key, "\x1b") << "typed while the answer was awaited";
}

// A keyboard whose waits for a key by a deadline end as it was told, in
// turn (TimedOut once told nothing more), noting each deadline; its other
// waits end at once.
class DeadlineKeyboard : public Keyboard {
public:
    struct Wait {
        Waited waited;
        std::string key;
    };
    explicit DeadlineKeyboard(std::vector<Wait> waits) : waits_(std::move(waits)) {}
    bool hasKeys() const override { return true; }
    Waited nextKey(std::string&, Taking) override { return Waited::Ended; }
    Waited waitUntil(Clock::time_point) override { return Waited::TimedOut; }
    Waited nextKeyBefore(std::string& key, Clock::time_point deadline) override {
        deadlines.push_back(deadline);
        if (waits_.empty()) return Waited::TimedOut;
        Wait wait = waits_.front();
        waits_.erase(waits_.begin());
        key = wait.key;
        return wait.waited;
    }
    std::vector<Clock::time_point> deadlines;

private:
    std::vector<Wait> waits_;
};

// A terminal not yet heard from is given kFirstAnswer from its first
// request, however many more were sent since: a terminal that answers
// nothing costs that once. One that has answered is given kLaterAnswer from
// each wait.
TEST(TerminalKeys, AnAnswerIsWaitedForFromTheFirstRequestThenLongerOnceOneCame) {
    using Clock = Keyboard::Clock;
    DeadlineKeyboard silent({});
    TerminalKeys unheard(silent);
    const Clock::time_point first = Clock::now();
    unheard.fenceSent();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const Clock::time_point second = Clock::now();
    unheard.fenceSent();
    AnswerScan answer;
    EXPECT_EQ(unheard.nextAnswer(answer), Waited::TimedOut);
    ASSERT_EQ(silent.deadlines.size(), 1u);
    EXPECT_GE(silent.deadlines[0], first + TerminalKeys::kFirstAnswer);
    EXPECT_LT(silent.deadlines[0], second + TerminalKeys::kFirstAnswer) << "the wait began again at a later request";
    EXPECT_FALSE(unheard.mayAsk()) << "unanswered: nothing more is asked";

    DeadlineKeyboard answering({{Waited::Input, "\x1b[?62;22c"}});
    TerminalKeys heard(answering);
    heard.fenceSent();
    ASSERT_EQ(heard.nextAnswer(answer), Waited::Input);
    EXPECT_EQ(answer.kind, AnswerScan::Kind::Attributes);
    EXPECT_FALSE(heard.awaitsAnswers());
    heard.fenceSent();
    const Clock::time_point asked = Clock::now();
    EXPECT_EQ(heard.nextAnswer(answer), Waited::TimedOut);
    ASSERT_EQ(answering.deadlines.size(), 2u);
    EXPECT_LE(answering.deadlines[0], Clock::now() + TerminalKeys::kFirstAnswer) << "not heard from yet";
    EXPECT_GE(answering.deadlines[1], asked + TerminalKeys::kLaterAnswer) << "heard from: the longer wait";
}

// A width is how far a character moved the cursor along its row, from
// where the cursor stood before it; where that says too little (the
// cursor on the last column, on another row, or back) the width is not
// known, and a terminal whose answers miss a place is asked nothing more.
TEST(TerminalAsker, ReadsEachWidthFromWhereTheCursorWent) {
    const std::string kAttributes = "\x1b[?62;22c";
    using Widths = std::vector<std::optional<std::size_t>>;
    const struct {
        const char* what;
        std::size_t columns;
        std::vector<std::string> places;  // before the characters, then after each
        Widths widths;
        bool asksAgain = true;
    } cases[] = {
        {"two columns", 80, {"1;5", "1;7"}, {2}},
        {"no columns: the cursor did not move", 80, {"1;5", "1;5"}, {0}},
        {"two characters, each from the same place", 80, {"3;1", "3;3", "3;2"}, {2, 1}},
        {"ending on the last column, where it may have been cut", 20, {"1;18", "1;20"}, {std::nullopt}},
        {"ending on the column before it", 20, {"1;17", "1;19"}, {2}},
        {"the window's width unknown", 0, {"1;18", "1;20"}, {2}},
        {"on another row", 80, {"1;5", "2;7"}, {std::nullopt}},
        {"the cursor back", 80, {"1;9", "1;3"}, {std::nullopt}},
        {"a place missing", 80, {"1;5"}, {std::nullopt}, false},
    };
    for (const auto& c : cases) {
        std::vector<DeadlineKeyboard::Wait> answers{{Waited::Input, kAttributes}};  // the first request's
        for (const std::string& place : c.places) answers.push_back({Waited::Input, "\x1b[" + place + "R"});
        answers.push_back({Waited::Input, kAttributes});
        DeadlineKeyboard keyboard(answers);
        TerminalKeys keys(keyboard);
        CapturedOutput output;
        OutputBuffer buffer(output);
        TerminalAsker asker(buffer, keys);
        EXPECT_EQ(asker.ask(std::vector<std::string>(c.widths.size(), "x"), c.columns), c.widths) << c.what;
        EXPECT_EQ(keys.mayAsk(), c.asksAgain) << c.what;
    }
}

// A console proves it takes escape sequences by answering every fence in
// time; one that says so but answers nothing (wine's own window console)
// is not believed, and is asked nothing more. A key typed meanwhile is
// kept for the run.
TEST(TerminalKeys, FencesAreAnsweredOnlyWhenEveryAnswerCameInTime) {
    using namespace std::chrono_literals;
    const std::string kAttributes = "\x1b[?62;22c";
    const struct {
        const char* what;
        int fences;
        std::vector<DeadlineKeyboard::Wait> waits;
        bool answered;
    } cases[] = {
        {"nothing comes", 1, {}, false},
        {"the answer comes", 1, {{Waited::Input, kAttributes}}, true},
        {"one answer of two", 2, {{Waited::Input, kAttributes}}, false},
    };
    for (const auto& c : cases) {
        DeadlineKeyboard keyboard(c.waits);
        TerminalKeys keys(keyboard);
        for (int fence = 0; fence < c.fences; ++fence) keys.fenceSent();
        EXPECT_EQ(keys.fencesAnswered(50ms), c.answered) << c.what;
        EXPECT_EQ(keys.mayAsk(), c.answered) << c.what;
    }
    DeadlineKeyboard typing({{Waited::Input, "k"}, {Waited::Input, kAttributes}});
    TerminalKeys keys(typing);
    keys.fenceSent();
    ASSERT_TRUE(keys.fencesAnswered(50ms)) << "a key, then the answer";
    std::string key;
    ASSERT_EQ(keys.nextKey(key, Keyboard::Taking::AsItComes), Waited::Input);
    EXPECT_EQ(key, "k");
}

// On a Windows console the keys typed while it proves it takes escapes
// are held, and the run, which asks its own questions, reads them through
// that holder: a key typed then comes before one typed during a later
// question, as typed.
TEST(TerminalKeys, KeysHeldWhileAConsoleWasProvenComeBeforeLaterOnes) {
    using namespace std::chrono_literals;
    const std::string kAttributes = "\x1b[?62;22c";
    DeadlineKeyboard console({{Waited::Input, "k"}, {Waited::Input, kAttributes}, {Waited::Input, "j"},
                              {Waited::Input, kAttributes}});
    TerminalKeys typedMeanwhile(console);
    typedMeanwhile.fenceSent();
    ASSERT_TRUE(typedMeanwhile.fencesAnswered(50ms));
    Keyboard& heldKeys = typedMeanwhile;  // as the run is given it, not a copy of the holder
    TerminalKeys run(heldKeys);
    run.fenceSent();
    AnswerScan answer;
    ASSERT_EQ(run.nextAnswer(answer), Waited::Input);
    EXPECT_EQ(answer.kind, AnswerScan::Kind::Attributes);
    std::vector<std::string> got;
    for (std::string key; run.nextKey(key, Keyboard::Taking::AsItComes) == Waited::Input;) got.push_back(key);
    EXPECT_EQ(got, (std::vector<std::string>{"k", "j"}));
}

// A resize or a resume while an answer is awaited is held for the next
// wait, whichever it is, and given once: then the waits are the
// keyboard's again.
TEST(TerminalKeys, AResizeWhileAnAnswerIsAwaitedEndsTheNextWaitOnce) {
    for (Waited event : {Waited::Resized, Waited::Resumed}) {
        for (bool delay : {true, false}) {
            DeadlineKeyboard keyboard({{event, ""}, {Waited::Input, "\x1b[?62;22c"}});
            TerminalKeys keys(keyboard);
            keys.fenceSent();
            AnswerScan answer;
            ASSERT_EQ(keys.nextAnswer(answer), Waited::Input);
            EXPECT_EQ(answer.kind, AnswerScan::Kind::Attributes) << "the wait went on for the answer";
            std::string key;
            auto wait = [&] {
                return delay ? keys.waitUntil(Keyboard::Clock::now()) : keys.nextKey(key, Keyboard::Taking::AsItComes);
            };
            EXPECT_EQ(wait(), event) << (delay ? "a delay" : "a key");
            EXPECT_EQ(wait(), delay ? Waited::TimedOut : Waited::Ended) << (delay ? "a delay" : "a key") << ": given twice";
        }
    }
}

// wine's console answers a device attributes request as asked, but turns a
// position report into F3: the F3s are dropped, a key typed meanwhile
// kept, the character counted, and nothing more asked.
TEST(TerminalKeys, AConsoleThatGarblesItsAnswersIsAskedNothingMore) {
    ModelTerminal terminal(80, 24, {}, true);
    ModelKeyboard keyboard(terminal, {"a", "b"});
    TerminalKeys keys(keyboard);
    OutputBuffer buffer(terminal);
    TerminalAsker asker(buffer, keys);
    TerminalWidths widths;
    widths.askWith(&asker);
    terminal.answers = "\x1b[?1;2c\x1bOR\x1bOR\x1b[?1;2c";
    keyboard.typeWhileAsked(1);
    widths.learn(kFamily, 80);
    EXPECT_EQ(widths.columnsOf(kFamily), 6u) << "counted";
    EXPECT_FALSE(keys.mayAsk());
    std::vector<std::string> got;
    for (std::string key; keys.nextKey(key, Keyboard::Taking::AsItComes) == Waited::Input;) got.push_back(key);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));
}

// Whole sessions on each measured terminal: the name typed and edited, the
// greeting, the farewell.
const Screens kScreens{showOpening, showMenuScreen, showFarewell};

int runTheScreens(Console& console, TypedText& typed) { return runSession(console, typed, kScreens); }

// The lines are edited: no bytes are read as they come.
class NoBytes : public ByteSource {
public:
    Waited nextBytes(std::string&) override { return Waited::Ended; }
};

struct NameCase {
    std::string label;
    std::string name;
    unsigned columns, rows;
};

std::vector<std::string> charactersOf(std::string_view text) {
    std::vector<std::string> characters;
    while (!text.empty()) {
        std::size_t length = graphemeLength(text);
        characters.emplace_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return characters;
}

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

const std::vector<NameCase> kNames = {
    {"thirty red hearts", repeated(kRedHeart, 30) + "xyz", 62, 42},
    {"fourteen families", repeated(kFamily, 14) + "abc", 100, 40},
    {"ten families at 80 x 24", repeated(kFamily, 10) + "abcdef", 80, 24},
};

const std::string kLeft = "\x1b[D", kHome = "\x1b[H", kEnd = "\x1b[F", kBackspace = "\x7f";
const std::vector<std::string> kEdits = {kHome, "a", "b", kEnd, kBackspace, kBackspace, kLeft, kLeft, kLeft, "c"};

struct Seen {
    std::vector<std::string> problems;
    std::vector<std::string> greeting, farewell;
};

class SessionOn {
public:
    SessionOn(const WidthProfile& profile, const NameCase& name)
        : name_(name), terminal_(name.columns, name.rows, profile) {}

    Seen run() {
        std::vector<std::string> keys = charactersOf(name_.name);
        std::size_t typed = keys.size();
        keys.insert(keys.end(), kEdits.begin(), kEdits.end());
        std::size_t entered = keys.size();
        keys.insert(keys.end(), {"\r", "k", "\x04"});
        ModelKeyboard keyboard(terminal_, keys, [&](std::size_t key) {
            if (key == 0) before_ = terminal_.rows();
            if (key > 0 && key <= entered) lookAtTheEditedRow(key, key > typed);
            if (key == entered + 1) seen_.greeting = terminal_.rows();
        });
        // Keys typed on while the program awaits the terminal's answers go
        // into the name too, in order.
        keyboard.typeWhileAsked(3);
        // Put together as the program does, so the lines are read from the
        // keys with the terminal's answers taken out.
        NoBytes noBytes;
        TerminalRun session({terminal_, {true, true}, keyboard, noBytes, true});
        session.run(runTheScreens);
        seen_.farewell = terminal_.rows();
        if (terminal_.wrapped) seen_.problems.push_back("a row wrapped");
        if (!terminal_.unexpected.empty()) seen_.problems.push_back("unexpected: " + terminal_.unexpected);
        return seen_;
    }

private:
    // The editor stays on the prompt's row, the rest of the screen as it
    // was, the line within the row, its end in view while the cursor is
    // there.
    void lookAtTheEditedRow(std::size_t key, bool edited) {
        std::vector<std::string> rows = terminal_.rows();
        std::size_t row = terminal_.cursorRow();
        std::string where = "key " + std::to_string(key) + ": ";
        if (rows[row].rfind("What is your name? ", 0) != 0) {
            seen_.problems.push_back(where + "the cursor left the prompt's row: " + rows[row]);
            return;
        }
        for (std::size_t other = 0; other < rows.size(); ++other)
            if (other != row && rows[other] != before_[other])
                seen_.problems.push_back(where + "row " + std::to_string(other) + " changed: " + rows[other]);
        if (terminal_.usedColumns(row) >= name_.columns)
            seen_.problems.push_back(where + "the line reaches the last column");
        if (!edited && rows[row].size() < 20)
            seen_.problems.push_back(where + "the line is not shown: " + rows[row]);
    }

    NameCase name_;
    ModelTerminal terminal_;
    std::vector<std::string> before_;
    Seen seen_;
};

// The name after the edits: "ab" before it, two of its last characters
// gone, "c" three characters from its end.
std::string editedName(const std::string& name) {
    std::vector<std::string> characters = charactersOf(name);
    characters.resize(characters.size() - 2);
    characters.insert(characters.end() - 3, "c");
    std::string edited = "ab";
    for (const std::string& c : characters) edited += c;
    return edited;
}

// The rows from the one that starts with `start` to the one that ends with
// `end`.
std::vector<std::size_t> rowsOf(const std::vector<std::string>& rows, const std::string& start, const std::string& end) {
    std::vector<std::size_t> found;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (found.empty() && rows[row].rfind(start, 0) != 0) continue;
        found.push_back(row);
        if (rows[row].size() >= end.size() && rows[row].compare(rows[row].size() - end.size(), end.size(), end) == 0)
            return found;
    }
    return {};
}

TEST(TerminalWidthsSession, EachMeasuredTerminalShowsTheNameWhereItsRowsEnd) {
    for (const std::string& terminal : WidthProfile::terminals(kTable)) {
        WidthProfile profile = WidthProfile::measured(kTable, terminal);
        for (const NameCase& name : kNames) {
            std::string label = terminal + ", " + name.label + ": ";
            Seen seen = SessionOn(profile, name).run();
            for (const std::string& problem : seen.problems) ADD_FAILURE() << label << problem;

            // The greeting's sentence: each row broken only where the next
            // word, or the next character of a name broken at the edge,
            // would not fit on it.
            std::string shown = editedName(name.name);
            std::string sentence = "Welcome, " + shown + "! I hope you are having a good day.";
            std::vector<std::size_t> rows = rowsOf(seen.greeting, "Welcome, ", "good day.");
            ASSERT_FALSE(rows.empty()) << label << "no greeting";
            std::string joined;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const std::string& row = seen.greeting[rows[i]];
                std::size_t used = profile.widthOf(row);
                EXPECT_LE(used, name.columns) << label << row;
                joined += row;
                if (i + 1 == rows.size()) break;
                const std::string& next = seen.greeting[rows[i + 1]];
                bool midName = sentence.compare(joined.size(), 1, " ") != 0;
                std::string firstPiece = midName ? charactersOf(next).front() : next.substr(0, next.find(' '));
                std::size_t needed = used + (midName ? 0 : 1) + profile.widthOf(firstPiece);
                EXPECT_GT(needed, name.columns) << label << "broken early: " << row << " | " << next;
                if (!midName) joined += ' ';
            }
            EXPECT_EQ(joined, sentence) << label;

            // The farewell's name row: the name whole with its "!" where it
            // fits, else cut at the edge.
            auto goodbye = std::find_if(seen.farewell.begin(), seen.farewell.end(),
                                        [](const std::string& row) { return row.find("Goodbye, ") != std::string::npos; });
            ASSERT_NE(goodbye, seen.farewell.end()) << label << "no farewell";
            std::string before = goodbye->substr(0, goodbye->find("Goodbye, ") + 9);
            std::size_t whole = profile.widthOf(before + shown + "!");
            std::size_t used = profile.widthOf(*goodbye);
            EXPECT_LE(used, name.columns) << label << *goodbye;
            if (whole <= name.columns) {
                EXPECT_NE(goodbye->find(shown + "!"), std::string::npos) << label << "not whole: " << *goodbye;
            }
            std::size_t widest = 0;
            for (const std::string& c : charactersOf(shown)) widest = std::max(widest, profile.characterWidth(c));
            if (whole > name.columns) {
                EXPECT_GT(used + widest, name.columns) << label << "cut early: " << *goodbye;
            }
        }
    }
}

}  // namespace

}  // namespace qx
