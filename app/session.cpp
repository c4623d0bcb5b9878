#include "app/session.h"

#include "app/tokens.h"

#include "calculator/name.h"
#include "calculator/number_reader.h"
#include "calculator/numbers.h"
#include "calculator/operators.h"
#include "console/palette.h"

namespace qx {

namespace {

struct Session {
    Console& console;
    // Each read may take a while: at a terminal the user types the line
    // into the line editor, on this console, before the read returns. So
    // what was written is flushed before every read, to be seen while the
    // program waits.
    Tokens in;
    const Screens& screens;
    std::string name;       // as typed
    std::string shownName;  // as the screens show it
    char reply = '\0';      // to "another operation?"
};

bool askForName(Session& session) {
    Console& console = session.console;
    console.write("What is your name? ");
    console.setTextColour(Colour::fBRIGHT_GREEN);  // the name echoes in green as it is typed
    bool cut = false;
    bool named = console.flush() && session.in.line(session.name, kLongestName, cut);
    trimName(session.name, cut);
    console.setTextColour(Colour::fBRIGHT_WHITE);
    session.shownName = shownName(session.name);
    return named;
}

void welcome(Session& session) {
    Console& console = session.console;
    console.write("\nWelcome, ");
    console.setTextColour(Colour::fBRIGHT_GREEN);
    console.writeName(session.shownName);
    console.writeInColour(Colour::fBRIGHT_WHITE, "! I hope you are having a good day. \n\n\n");
    console.pauseForKey();
}

// Shows the menu until an operator code is accepted; a refused code clears the
// screen and leaves its message above the next menu.
const Operator* readOperator(Session& session) {
    for (;;) {
        session.screens.menu(session.console, session.shownName);
        char code = '\0';
        if (!session.console.flush() || !session.in.character(code)) return nullptr;
        if (const Operator* chosen = findOperator(code)) return chosen;
        session.console.clearScreen();
        session.console.write("That is not an operator. Please type in a valid operator.\n\n");
    }
}

// Asks until a number is read; an unreadable one is refused with the rest of
// its line.
bool askForNumber(Session& session, std::string_view prompt, float& number) {
    for (;;) {
        session.console.write(prompt);
        if (!session.console.flush()) return false;
        NumberRead read = session.in.number();
        if (read.status == NumberRead::Status::Number) {
            number = read.value;
            return true;
        }
        if (read.status == NumberRead::Status::EndOfInput) return false;
        session.console.write("That is not a number. Please type in a valid number.\n");
        session.in.dropLine();
    }
}

// One operation; false when the input ended before its reply.
bool runOperation(Session& session) {
    Console& console = session.console;
    console.clearScreen();
    const Operator* chosen = readOperator(session);
    if (!chosen) return false;
    float first = 0, second = 0;
    if (!askForNumber(session, "\nEnter your number, please: ", first)) return false;
    if (chosen->takesSecondNumber() && !askForNumber(session, "\nEnter your second number, please: ", second))
        return false;
    float answer = chosen->evaluate(first, second);
    console.setTextColour(Colour::fBRIGHT_WHITE);
    console.write("\nThe answer to your equation is ");
    console.write(AnswerText(answer));
    console.write(".\n\n\nWould you like to do another operation? (y/n)\n\n");
    return console.flush() && session.in.character(session.reply);
}

}  // namespace

int runSession(Console& console, TypedText& typed, const Screens& screens) {
    Session session{console, Tokens(typed), screens, {}, {}, {}};
    console.blankStartScreen();
    screens.opening(console);
    if (askForName(session)) {
        welcome(session);
        while (runOperation(session) && session.reply == 'y') {
        }
    }
    if (console.flush()) {
        screens.farewell(console, session.shownName);
        console.pauseForKey();
    }
    return console.flush() ? 0 : 1;
}

}  // namespace qx
