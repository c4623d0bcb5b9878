// qxcalc: a colourful calculator for the terminal.

#include <iostream>

#include "app/options.h"
#include "app/session.h"
#include "console/platform.h"
#include "screens/screens.h"

namespace {

const Screens kScreens{showOpening, showMenuScreen, showFarewell};

int runWithTheScreens(Console& console, std::istream& in) { return runSession(console, in, kScreens); }

}  // namespace

int main(int argc, char* argv[]) {
    if (std::optional<int> status = handleOptions(argc, argv, std::cout, std::cerr)) return *status;
    return runOnConsole(runWithTheScreens);
}
