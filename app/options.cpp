#include "app/options.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "console/platform.h"

namespace qx {

namespace {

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
    "Operators: + - * / % (modulus), a (absolute value), s (square root),\n"
    "c (ceiling), f (floor) and p (power); letters in either case. Numbers may\n"
    "have a sign, a decimal point and an exponent, as in -1.5e3.\n"
    "\n"
    "Keys: Enter ends each line; any key goes on at \"Press any key\"; Ctrl-D\n"
    "on an empty line ends the input, as answering n does; Ctrl-C ends the\n"
    "program; Ctrl-Z suspends it. In a terminal each line can be edited: Left,\n"
    "Right, Home, End, Backspace, Delete, Ctrl-U, Ctrl-K and Ctrl-W; Up and\n"
    "Down recall the lines entered before.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "Environment:\n"
    "  NO_COLOR  when set and not empty, no colours are sent\n"
    "  TERM      when unset or \"dumb\", no escape sequences are sent\n"
    "\n"
    "Exit status: 0 after the farewell, 1 when standard output cannot be\n"
    "written, 2 for an unknown option.\n";

}  // namespace

std::optional<int> handleOptions(int argc, const char* const argv[], std::ostream& out, std::ostream& err) {
    bool help = false, version = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i];
        if (option == "-h" || option == "--help") {
            help = true;
        } else if (option == "-V" || option == "--version") {
            version = true;
        } else {
            err << "qxcalc: unknown option '" << option << "'\n"
                << "Try 'qxcalc --help' for more information.\n";
            return 2;
        }
    }
    if (help) out << kHelp;
    else if (version) out << "qxcalc " << QX_VERSION << '\n';
    else return std::nullopt;
    if (out.flush()) return 0;
    err << kCannotWrite << std::strerror(errno) << '\n';
    return 1;
}

}  // namespace qx
