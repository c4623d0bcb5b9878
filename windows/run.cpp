// The console on Windows.

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "console/platform.h"
#include "windows/windows_console.h"

namespace qx {

int runOnConsole(SessionRunner session) {
    const char* noColour = std::getenv("NO_COLOR");
    WindowsConsole console(!(noColour && *noColour));
    takeConsole();
    int status = session(console, std::cin);
    console.flush();
    putConsoleBack();
    if (console.error() != 0) {
        std::cerr << kCannotWrite << std::strerror(console.error()) << std::endl;
        return 1;
    }
    return status;
}

}  // namespace qx
