// qxcalc: a colourful calculator for the terminal.

#include <iostream>

#include "calculator/main_flow.h"
#include "calculator/options.h"
#include "console/platform.h"

int main(int argc, char* argv[]) {
    // A status, even the 0 after --help, ends the program before runOnConsole is entered; an empty
    // result starts the calculator.
    if (std::optional<int> status = handleOptions(argc, argv, std::cout, std::cerr)) return *status;
    return runOnConsole([](Console& console, std::istream& in, std::ostream& out) {
        return runCalculator(console, in, out);
    });
}
