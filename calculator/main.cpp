// qxcalc: a colourful calculator for the terminal.

#include <iostream>
#include <unistd.h>

#include "calculator/main_flow.h"
#include "console/frame_writer.h"
#ifdef _WIN32
#include "console/windows_console.h"
#else
#include "console/terminal_console.h"
#endif

int main() {
    std::ios::sync_with_stdio(false);
    FrameWriter frames(STDOUT_FILENO);
    std::ostream out(&frames);
    std::cin.tie(&out);  // every prompt is on the screen before the read that answers it
#ifdef _WIN32
    WindowsConsole console(out);
#else
    TerminalConsole console(out, STDOUT_FILENO);
#endif
    return runCalculator(console, std::cin, out);
}
