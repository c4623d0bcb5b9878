// qxcalc: a colourful calculator for the terminal.

#include "calculator/main_flow.h"
#include "console/platform.h"

int main() {
    return runOnConsole([](Console& console, std::istream& in, std::ostream& out) {
        return runCalculator(console, in, out);
    });
}
