/*
 * Plays whole sessions against runSession: the typed text is given as one string, and what the
 * session writes is recorded as a transcript with marks such as [clear], [pause] and [colour 15]
 * in their place. The helper converse does one such run, and the tests compare its transcript, in
 * full or in part, with strings put together from the constants below. Typed text is not echoed
 * into the transcript, so prompts stand next to each other there. Failed writes and the order of
 * flushes and reads need consoles of their own, so those tests call runSession directly, and the
 * number format is checked on AnswerText alone.
 */
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/session.h"
#include "calculator/numbers.h"
#include "recording_console.h"
#include "typed_string.h"

namespace qx {

namespace {

// Stand-ins for the screens that mark where each was shown and with what name.
const Screens kMarkers{
    [](Console& console) { console.write("<opening>"); },
    [](Console& console, const std::string& name) { console.write("<menu " + name + ">"); },
    [](Console& console, const std::string& name) { console.write("<farewell " + name + ">"); },
};

// The status is what runSession returned: 0 also when the input ended early, 1 when the console
// failed.
struct Conversation {
    int status;
    std::string transcript;
};

// Input and console are new for each call, so two runs can be compared without one affecting the
// other.
Conversation converse(const std::string& typed) {
    TypedString in(typed);
    RecordingConsole console;
    int status = runSession(console, in, kMarkers);
    return {status, console.transcript()};
}

// Must stay above kWelcomeBob, which copies it: constants in one file are initialised in the order
// they are defined. It ends both the welcome and the farewell, so finding it alone does not tell
// which was reached.
const std::string kPause = "Press any key to continue . . . [pause]\n";
// The two colours stand side by side because the name is typed between them: 10 is set before the
// read, 15 put back after it.
const std::string kStart = "[blank]<opening>What is your name? [colour 10][colour 15]";
const std::string kWelcomeBob =
    "\nWelcome, [colour 10]Bob[colour 15]! I hope you are having a good day. \n\n\n" + kPause;
const std::string kAsk = "\n\nWould you like to do another operation? (y/n)\n\n";

// Takes the answer as text, so a test spells out the expected digits instead of formatting them
// the way the session does. The line begins with a colour, which therefore directly follows the
// last number prompt.
std::string answerLine(const std::string& answer) {
    return "[colour 15]\nThe answer to your equation is " + answer + ".\n";
}

TEST(Session, TypicalRun) {
    Conversation run = converse("Bob\n+\n2\n3\nn\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.transcript, kStart + kWelcomeBob + "[clear]<menu Bob>" +
                                  "\nEnter your number, please: " +
                                  "\nEnter your second number, please: " + answerLine("5") + kAsk +
                                  "<farewell Bob>" + kPause);
}

// Numbers already waiting on the line do not suppress their prompts; both runs write both
// questions.
TEST(Session, AWholeOperationOnOneLineGivesTheSameRun) {
    EXPECT_EQ(converse("Bob\n+ 2 3\nn\n").transcript, converse("Bob\n+\n2\n3\nn\n").transcript);
}

// The name is a whole line, blanks included, and an empty line is an empty name rather than the
// end of input. The n after it is read as an operator code.
TEST(Session, GreetsTheNameAsTyped) {
    EXPECT_NE(converse("Mary Ann\nn").transcript.find(
                  "\nWelcome, [colour 10]Mary Ann[colour 15]! I hope"),
              std::string::npos);
    EXPECT_NE(converse("\nn").transcript.find("\nWelcome, [colour 10][colour 15]! I hope"),
              std::string::npos);
}

TEST(Session, OnlyLowerCaseYContinues) {
    const struct {
        const char* reply;
        int operations;
    } cases[] = {{"y", 2}, {"n", 1}, {"Y", 1}, {"x", 1}, {"1", 1}};
    // The second operation is always in the input. After y it is carried out, giving two answers;
    // after another reply it stays unread, giving one.
    for (const auto& c : cases) {
        std::string transcript = converse(std::string("Bob\n+ 2 3\n") + c.reply + "\n* 4 5\nn\n").transcript;
        int answers = 0;
        // Searching on from one past the last hit keeps the same answer from being counted twice.
        for (auto at = transcript.find("The answer"); at != std::string::npos;
             at = transcript.find("The answer", at + 1))
            ++answers;
        EXPECT_EQ(answers, c.operations) << c.reply;
        std::string farewell = "<farewell Bob>" + kPause;
        EXPECT_EQ(transcript.substr(transcript.size() - farewell.size()), farewell) << c.reply;
    }
}

// Codes are read one character at a time: y goes on, e is refused with a clear and a message, and
// s takes 16 and answers 4.
TEST(Session, RestOfAYesIsReadAsOperatorCodes) {
    std::string transcript = converse("Bob\n+ 2 3\nyes\n16\nn\n").transcript;
    EXPECT_NE(transcript.find(kAsk + "[clear]<menu Bob>[clear]" +
                              "That is not an operator. Please type in a valid operator.\n\n" +
                              "<menu Bob>\nEnter your number, please: " + answerLine("4")),
              std::string::npos);
}

// Here x and ^ are refused and + is taken from the same line as ^. The transcript holds both
// refusals, but each starts with a clear, so the screen holds one message at a time.
TEST(Session, RefusedCodesLeaveOneMessageAboveTheMenu) {
    const std::string refusal = "[clear]That is not an operator. Please type in a valid operator.\n\n<menu Bob>";
    Conversation run = converse("Bob\nx\n^ + 1 1\nn\n");
    EXPECT_EQ(run.transcript, kStart + kWelcomeBob + "[clear]<menu Bob>" + refusal + refusal +
                                  "\nEnter your number, please: " +
                                  "\nEnter your second number, please: " + answerLine("2") + kAsk +
                                  "<farewell Bob>" + kPause);
}

// The colour that begins the answer must come right after the first prompt, which shows that
// nothing else was asked. The answer itself is not checked, so -4 need not have a meaningful one
// for each code.
TEST(Session, OneNumberOperatorsAskOnce) {
    for (const char* code : {"a", "A", "s", "S", "c", "C", "f", "F"}) {
        std::string transcript = converse(std::string("Bob\n") + code + " -4\nn\n").transcript;
        EXPECT_NE(transcript.find("<menu Bob>\nEnter your number, please: [colour 15]"), std::string::npos)
            << code;
        EXPECT_EQ(transcript.find("second number"), std::string::npos) << code;
    }
}

// Three bad words give two messages: abc is refused and def is dropped with the rest of its line,
// then the dot is refused. After that 2 and 3 are read from one line and give 5.
TEST(Session, AnUnreadableNumberIsAskedForAgain) {
    Conversation run = converse("Bob\n+ abc def\n.\n2 3\nn\n");
    EXPECT_NE(run.transcript.find("<menu Bob>\nEnter your number, please: "
                                  "That is not a number. Please type in a valid number.\n"
                                  "\nEnter your number, please: "
                                  "That is not a number. Please type in a valid number.\n"
                                  "\nEnter your number, please: "
                                  "\nEnter your second number, please: " +
                                  answerLine("5")),
              std::string::npos)
        << run.transcript;
}

// Each input stops at a different point, and endsWith is the last thing written before the
// farewell. A last line without a newline still counts: "Bo" is a name, and the 3 in "+ 2 3" is a
// number. With no input at all the welcome is skipped.
TEST(Session, EndOfInputAtAnyReadGoesToTheFarewell) {
    const struct {
        const char* typed;
        const char* name;
        std::string endsWith;
    } cases[] = {
        {"", "", "What is your name? [colour 10][colour 15]"},
        {"Bo", "Bo", kPause + "[clear]<menu Bo>"},
        {"Bob\n", "Bob", kPause + "[clear]<menu Bob>"},
        {"Bob\n  \n", "Bob", kPause + "[clear]<menu Bob>"},
        {"Bob\nq", "Bob", "That is not an operator. Please type in a valid operator.\n\n<menu Bob>"},
        {"Bob\n+", "Bob", "<menu Bob>\nEnter your number, please: "},
        {"Bob\n+ x", "Bob", "That is not a number. Please type in a valid number.\n\nEnter your number, please: "},
        {"Bob\n+ 2\n", "Bob", "\nEnter your second number, please: "},
        {"Bob\n+ 2 3", "Bob", kAsk},
        {"Bob\n+ 2 3\ny", "Bob", kAsk + "[clear]<menu Bob>"},
    };
    for (const auto& c : cases) {
        Conversation run = converse(c.typed);
        EXPECT_EQ(run.status, 0) << c.typed;
        std::string tail = c.endsWith + "<farewell " + c.name + ">" + kPause;
        // Has to be an ASSERT: with a shorter transcript the subtraction below would wrap around
        // and substr would throw.
        ASSERT_GE(run.transcript.size(), tail.size()) << c.typed;
        EXPECT_EQ(run.transcript.substr(run.transcript.size() - tail.size()), tail) << c.typed;
        // The last colour set must be 15, so the colour for typing is not left on when the input
        // ends during the name.
        EXPECT_EQ(run.transcript.rfind("[colour "), run.transcript.rfind("[colour 15]")) << c.typed;
    }
}

// The default format has six significant digits: 123456 fits, 1234567 is rounded to 1.23457e+06.
// Small numbers turn to exponents below 0.0001. The sign is kept for zero and infinity but not for
// a NaN.
TEST(Session, WritesAnswersInTheStreamsDefaultFormat) {
    const struct {
        float answer;
        const char* written;
    } cases[] = {
        {5.0f, "5"},
        {1.0f / 3.0f, "0.333333"},
        {1234567.0f, "1.23457e+06"},
        {123456.0f, "123456"},
        {0.0001f, "0.0001"},
        {0.00001f, "1e-05"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {-std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(std::string_view(AnswerText(c.answer)), c.written);
}

TEST(Session, AnswerLineForOneThird) {
    EXPECT_NE(converse("Bob\n/ 1 3\nn\n").transcript.find(answerLine("0.333333")), std::string::npos);
}

}  // namespace

namespace {

// A screen that shows the first few writes, then fails, as a terminal that
// went away or a full disk does.
TEST(Session, AFailedWriteEndsTheRunWithStatusOne) {
    // The limits must be low enough to stop the run before its last read, or the check for unread
    // text would fail; the second operation is there to leave text over.
    for (int flushes : {0, 1, 5, 8}) {
        RecordingConsole console(flushes);
        TypedString in("Bob\n+ 2 3\ny\n* 4 5\nn\n");
        EXPECT_EQ(runSession(console, in, kMarkers), 1) << flushes;
        // Nothing more is read, and no farewell shown, once the screen is gone.
        EXPECT_FALSE(in.unread().empty()) << flushes;
        EXPECT_EQ(console.transcript().find("<farewell"), std::string::npos) << flushes;
    }
}

// A read may wait long (the user types the line): whatever was written
// before it is flushed first, to be seen meanwhile.
class FlushWatch : public RecordingConsole {
public:
    // The count is taken before the base call, so the comparison in ReadsAfterAFlush::read works
    // only as long as the base flush adds no event of its own.
    bool flush() override {
        flushedEvents = events().size();
        return RecordingConsole::flush();
    }
    // Zero matches a console with no events yet, so a read before anything is written is not
    // counted as unflushed.
    std::size_t flushedEvents = 0;
};

class ReadsAfterAFlush : public TypedString {
public:
    ReadsAfterAFlush(std::string text, const FlushWatch& console) : TypedString(std::move(text)), console_(console) {}
    bool read(std::string& text) override {
        // Any event since the last flush makes the two counts differ. It is counted, not reported
        // here, so that the run goes on to its end.
        if (console_.flushedEvents != console_.events().size()) ++unflushed;
        return TypedString::read(text);
    }
    int unflushed = 0;

private:
    // Only a reference, so the console must be created first and outlive this object, as in the
    // test below.
    const FlushWatch& console_;
};

TEST(Session, EachReadComesAfterAFlush) {
    for (const char* typed : {"Bob\n+ 2 3\ny\n?\ns\nx\n4\nn\n", "Bob\n+\n2\n3\nn\n", "\n"}) {
        FlushWatch console;
        ReadsAfterAFlush in(typed, console);
        runSession(console, in, kMarkers);
        // Without a read the next check would pass having tested nothing.
        EXPECT_GT(in.reads(), 0) << typed;
        EXPECT_EQ(in.unflushed, 0) << typed;
    }
}

// A name is kept as typed but shown with each control character as '?'.
TEST(Session, NamesAreShownSafely) {
    // A control character of two bytes becomes one '?', not two. One carriage return at the end
    // goes with the line end; a second is part of the name and is shown as '?'. Literals are split
    // after \x9b because a hex escape would otherwise take in the digits that follow.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"Bob", "Bob"},
        {"B\x1b[31mob\x1b]0;pwned\x07", "B?[31mob?]0;pwned?"},
        {"Del\x7f", "Del?"},
        {"Bob\x1b[D", "Bob?[D"},                     // a Left arrow typed at the prompt
        {"C1 \xc2\x9b" "31m \xc2\x85", "C1 ?31m ?"},  // 8-bit CSI and NEL as characters
        {"raw \x9b" "31m", "raw ?31m"},               // and as lone bytes
        {"\xc2\x80 \xc2\x9f \xc2\xa0~\x1f", "? ? \xc2\xa0~?"},  // the C1 range's ends, and beside them
        {"Zo\xc3\xab \xe4\xb8\xad", "Zo\xc3\xab \xe4\xb8\xad"},
        {"cut \xe2\x82", "cut ?"},  // one character cut short, as a terminal shows it
        {"Bob\r", "Bob"},  // a line saved on Windows
        {"Bob\r\r", "Bob?"},
    };
    for (const auto& c : cases) {
        std::string transcript = converse(std::string(c.typed) + "\nn\n").transcript;
        // The name is looked for in the greeting, the menu and the farewell, since cleaning it for
        // one does not prove it for the others.
        EXPECT_NE(transcript.find(std::string("Welcome, [colour 10]") + c.shown + "[colour 15]!"), std::string::npos)
            << c.typed;
        EXPECT_NE(transcript.find(std::string("<menu ") + c.shown + ">"), std::string::npos) << c.typed;
        EXPECT_NE(transcript.find(std::string("<farewell ") + c.shown + ">"), std::string::npos) << c.typed;
    }
}

// The cut moves back to the start of a character that would cross byte 1000: after 998 letters a
// three-byte character would end at 1001, so 998 bytes are kept; after 997 it ends at 1000 and
// stays.
TEST(Session, ALongNameKeepsItsFirstThousandBytesAndDropsTheRest) {
    const struct {
        std::string typed;
        std::string kept;
    } cases[] = {
        {std::string(1500, 'a'), std::string(1000, 'a')},
        {std::string(999, 'a') + "\xc3\xa9" + "zz", std::string(999, 'a')},  // é would be split
        {std::string(998, 'a') + "\xc3\xa9" + "zz", std::string(998, 'a') + "\xc3\xa9"},
        // The euro sign, of three bytes, and an emoji, of four, cut after
        // each of their bytes, and kept when they end at the cut.
        {std::string(999, 'a') + "\xe2\x82\xac" + "zz", std::string(999, 'a')},
        {std::string(998, 'a') + "\xe2\x82\xac" + "zz", std::string(998, 'a')},
        {std::string(997, 'a') + "\xe2\x82\xac" + "zz", std::string(997, 'a') + "\xe2\x82\xac"},
        {std::string(999, 'a') + "\xf0\x9f\x98\x80" + "zz", std::string(999, 'a')},
        {std::string(998, 'a') + "\xf0\x9f\x98\x80" + "zz", std::string(998, 'a')},
        {std::string(997, 'a') + "\xf0\x9f\x98\x80" + "zz", std::string(997, 'a')},
        {std::string(996, 'a') + "\xf0\x9f\x98\x80" + "zz", std::string(996, 'a') + "\xf0\x9f\x98\x80"},
        {std::string(5000000, 'x') + "\r", std::string(1000, 'x')},
    };
    for (const auto& c : cases) {
        Conversation run = converse(c.typed + "\n+ 2 3\nn\n");
        // The index stands for the case in messages, as the names are too long to print. It needs
        // c to be a reference into the array, not a copy.
        const auto which = &c - cases;
        EXPECT_NE(run.transcript.find("<farewell " + c.kept + ">"), std::string::npos) << "case " << which;
        // A right answer shows that the dropped part of the name was consumed up to its newline
        // and not read as operator codes.
        EXPECT_NE(run.transcript.find(answerLine("5")), std::string::npos) << "the next line, case " << which;
    }
}

}  // namespace

}  // namespace qx
