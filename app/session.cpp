#include "app/session.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "calculator/name.h"
#include "calculator/number_reader.h"
#include "calculator/operators.h"
#include "console/palette.h"

namespace {

struct Conversation {
    Console& console;
    std::istream& in;
    std::ostream& out;
    const Screens& screens;
    RunState state;
    std::string shownName;  // the name as the screens show it

    // Puts everything written on the screen before a read; false once a write
    // has failed, which ends the conversation.
    bool shown() {
        if (out.rdbuf()->pubsync() != 0) out.setstate(std::ios::badbit);
        return out.good();
    }
};

bool askForName(Conversation& talk) {
    writeText(talk.out, "What is your name? ");
    talk.console.setTextColour(fBRIGHT_GREEN);  // the name echoes in green as it is typed
    bool named = talk.shown() && readName(talk.in, talk.state.name);
    talk.console.setTextColour(fBRIGHT_WHITE);
    talk.shownName = shownName(talk.state.name);
    return named;
}

void welcome(Conversation& talk) {
    writeText(talk.out, "\nWelcome, ");
    writeInColour(talk.console, talk.out, fBRIGHT_GREEN, talk.shownName);
    writeInColour(talk.console, talk.out, fBRIGHT_WHITE, "! I hope you are having a good day. \n\n\n");
    talk.console.pauseForKey();
}

// Shows the menu until an operator code is accepted; a refused code clears the
// screen and leaves its message above the next menu.
bool readOperatorCode(Conversation& talk) {
    for (;;) {
        talk.screens.menu(talk.console, talk.out, talk.shownName);
        if (!talk.shown() || !(talk.in >> talk.state.operatorCode)) return false;
        if (isOperator(talk.state.operatorCode)) return true;
        talk.console.clearScreen();
        writeText(talk.out, "That is not an operator. Please type in a valid operator.\n\n");
    }
}

// Asks until a number is read; an unreadable one is refused with the rest of
// its line.
bool askForNumber(Conversation& talk, std::string_view prompt, float& number) {
    for (;;) {
        writeText(talk.out, prompt);
        if (!talk.shown()) return false;
        NumberRead read = readNumber(talk.in);
        if (read.status == NumberRead::Status::Number) {
            number = read.value;
            return true;
        }
        if (read.status == NumberRead::Status::EndOfInput) return false;
        writeText(talk.out, "That is not a number. Please type in a valid number.\n");
        talk.in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
}

// One operation; false when the input ended before its reply.
bool runOperation(Conversation& talk) {
    RunState& state = talk.state;
    talk.console.clearScreen();
    if (!readOperatorCode(talk)) return false;
    if (!askForNumber(talk, "\nEnter your number, please: ", state.firstNumber)) return false;
    if (takesSecondNumber(state.operatorCode) &&
        !askForNumber(talk, "\nEnter your second number, please: ", state.secondNumber))
        return false;
    state.answer = evaluate(state.operatorCode, state.firstNumber, state.secondNumber);
    talk.console.setTextColour(fBRIGHT_WHITE);
    writeText(talk.out, "\nThe answer to your equation is ");
    writeAnswer(talk.out, state.answer);
    writeText(talk.out, ".\n\n\nWould you like to do another operation? (y/n)\n\n");
    return talk.shown() && talk.in >> state.reply;
}

}  // namespace

void writeAnswer(std::ostream& out, float answer) {
    if (std::isnan(answer)) {
        writeText(out, "nan");  // never "-nan": a sign means nothing on a not-a-number
        return;
    }
    // As the stream writes a double by default, "%g" with six digits.
    char text[32];
    std::to_chars_result written =
        std::to_chars(text, text + sizeof text, static_cast<double>(answer), std::chars_format::general, 6);
    writeText(out, std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
}

int runCalculator(Console& console, std::istream& in, std::ostream& out, const Screens& screens) {
    Conversation talk{console, in, out, screens, {}, {}};
    console.openConsole();
    console.blankStartScreen();
    screens.opening(console, out);
    if (askForName(talk)) {
        welcome(talk);
        while (runOperation(talk) && talk.state.reply == 'y') {
        }
    }
    if (talk.shown()) {
        screens.farewell(console, out, talk.shownName);
        console.pauseForKey();
    }
    return talk.shown() ? 0 : 1;
}
