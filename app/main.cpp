// qxcalc: a colourful calculator for the terminal.

#include <iostream>

#include "app/options.h"
#include "app/session.h"
#include "app/window.h"
#include "console/platform.h"
#include "screens/screens.h"

namespace {

const qx::Screens kScreens{qx::showOpening, qx::showMenuScreen, qx::showFarewell};

// A window too small for the screens is seen to before the session starts.
int runWithTheScreens(qx::Console& console, qx::TypedText& typed) {
    qx::askForABigEnoughWindow(console, kScreens);
    return qx::runSession(console, typed, kScreens);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (std::optional<int> status = qx::handleOptions(argc, argv, std::cout, std::cerr)) return *status;
    return qx::runOnConsole(runWithTheScreens);
}
