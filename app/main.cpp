// qxcalc: a colourful calculator for the terminal.

#include <iostream>

#include "app/options.h"
#include "app/window.h"
#include "console/platform.h"

int main(int argc, char* argv[]) {
    if (std::optional<int> status = qx::handleOptions(argc, argv, std::cout, std::cerr)) return *status;
    return qx::runOnConsole(qx::runCalculator);
}
