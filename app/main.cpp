// qxcalc: a colourful calculator for the terminal.

#include <iostream>

#include "app/session.h"
#include "app/options.h"
#include "console/platform.h"

int main(int argc, char* argv[]) {
    if (std::optional<int> status = handleOptions(argc, argv, std::cout, std::cerr)) return *status;
    return runOnConsole([](Console& console, std::istream& in, std::ostream& out) {
        return runCalculator(console, in, out);
    });
}
