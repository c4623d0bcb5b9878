/*
 * Decides from the arguments whether the run ends before the calculator starts. The list is
 * checked to its end before help or version is printed, so "--help foo" prints no help: it is
 * refused on err with status 2. An empty result tells main to go on to the console; a number is
 * the exit status.
 */
#include "app/options.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "console/platform.h"

namespace qx {

namespace {

// Some of this text restates values kept in code: 40 x 20 is kSmallestWindow, and the 2 at the end
// is what refuse returns. A change to either needs one here too. The doubled backslashes print as
// single ones.
constexpr std::string_view kHelp =
    "Usage: qxcalc [OPTION]\n"
    "A colourful calculator for one person at a terminal.\n"
    "\n"
    "A short title show plays, then qxcalc asks for your name. Each operation\n"
    "shows a menu of ten operators: type an operator's sign or letter, then one\n"
    "or two numbers, and the answer follows. Answer y to do another operation;\n"
    "any other reply ends the session with a farewell. A whole operation may be\n"
    "typed on one line, as in: + 2 3\n"
    "\n"
    "The screens are drawn for a window of 75 x 40; in a smaller one they are\n"
    "shortened to fit. From 40 x 20 up the show starts at once; in a window\n"
    "smaller than that, a notice says so first and waits for a key, or for the\n"
    "window to grow.\n"
    "\n"
    "With its input from a pipe or a file, qxcalc writes plain text, even to a\n"
    "terminal, and its pauses do not wait: the whole session stays on the\n"
    "screen and in its scrollback, as in: printf 'Bob\\n+ 2 3\\nn\\n' | qxcalc\n"
    "\n"
    "Operators: + - * / % (modulus), a (absolute value), s (square root),\n"
    "c (ceiling), f (floor) and p (power); letters in either case. Numbers may\n"
    "have a sign, a decimal point and an exponent, as in -1.5e3.\n"
    "\n"
    "Keys: Enter ends each line; any key goes on at \"Press any key\"; Ctrl-D\n"
    "on an empty line ends the input, as answering n does; Ctrl-C or Ctrl-\\\n"
    "ends the program; Ctrl-Z suspends it. In a terminal each line can be\n"
    "edited: Left, Right, Home, End, Backspace, Delete, Ctrl-U, Ctrl-K and\n"
    "Ctrl-W; Up and Down recall the lines entered before.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "  --             end of the options\n"
    "\n"
    "Environment:\n"
    "  NO_COLOR  when set and not empty, no colours are sent\n"
    "  TERM      when unset or \"dumb\", no escape sequences are sent\n"
    "\n"
    "Exit status: 0 after the farewell, 1 when standard output cannot be\n"
    "written, 2 for an unknown option or an unexpected argument.\n";

int refuse(std::ostream& err, std::string_view what, std::string_view argument) {
    err << "qxcalc: " << what << " '" << argument << "'\n"
        << "Try 'qxcalc --help' for more information.\n";
    return 2;
}

// An option starts with a dash and has more after it; a lone "-", like any
// other word, is an argument, and the calculator takes none.
bool isOption(std::string_view argument) { return argument.size() > 1 && argument[0] == '-'; }

}  // namespace

std::optional<int> handleOptions(int argc, const char* const argv[], std::ostream& out, std::ostream& err) {
    bool help = false, version = false, optionsEnded = false;
    // argv[0] is the program's name, so the arguments start at 1.
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // After "--" even a word with a dash is refused here: "-- -h" reports '-h' as unexpected.
        if (optionsEnded || !isOption(argument)) return refuse(err, "unexpected argument", argument);
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            // Only noted, as a later argument may still be refused.
            help = true;
        } else if (argument == "-V" || argument == "--version") {
            version = true;
        } else {
            return refuse(err, "unknown option", argument);
        }
    }
    // Help wins when both were asked for, in either order. With no arguments, or "--" alone,
    // neither is set and the calculator runs.
    if (help) out << kHelp;
    else if (version) out << "qxcalc " << QX_VERSION << '\n';
    else return std::nullopt;
    // Output may sit in the stream's buffer until now, so a full disk may show only at this flush;
    // without it the status could be 0 with the text lost.
    if (out.flush()) return 0;
    return reportCannotWrite(err, errno);
}

}  // namespace qx
