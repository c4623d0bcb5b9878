// The console on Windows.

#include <iostream>
#include <windows.h>

#include "console/output_style.h"
#include "console/platform.h"
#include "windows/console_input.h"
#include "windows/windows_console.h"

namespace qx {

int runOnConsole(SessionRunner session) {
    // Colours are set through the console; on output redirected to a file
    // or a pipe the calls change nothing.
    WindowsConsole console(outputStyleFor(StandardOutput::VtConsole).colours);
    // Typed at the console, lines are read as text; from a file or a pipe the
    // bytes come through the C runtime unchanged.
    HANDLE keyboard = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode;
    ConsoleInput typed(keyboard);
    std::istream typedLines(&typed);
    std::istream& in = GetConsoleMode(keyboard, &mode) ? typedLines : std::cin;
    takeConsole();
    int status = session(console, in);
    console.flush();
    putConsoleBack();
    return console.error() != 0 ? reportCannotWrite(std::cerr, console.error()) : status;
}

}  // namespace qx
