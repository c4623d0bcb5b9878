// For the terminal tests under wine: runs a program on this console, the
// console's screen buffer first made far wider than its window, and ends
// with the program's status.
//   wide_console PROGRAM [ARGUMENT...]
// wine's console hands the program's escape sequences on to the terminal
// it runs in, but counts their bytes as columns of its own screen buffer,
// and breaks a row where that count reaches the buffer's width: a row of
// a narrow window with a few colours in it would break early. With a
// buffer wide enough it breaks none, and the terminal shows what the
// program sent. A console whose buffer is wider than its window is a
// Windows console too; the program fits its screens to the window.

#include <cstdio>
#include <string>
#include <windows.h>

#include "console_child.h"

namespace {

constexpr SHORT kBufferColumns = 2000;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: wide_console PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    // The console's own, whatever standard output is (a file, in a test).
    HANDLE output = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!GetConsoleScreenBufferInfo(output, &screen) ||
        !SetConsoleScreenBufferSize(output, COORD{kBufferColumns, screen.dwSize.Y})) {
        std::fprintf(stderr, "wide_console: cannot widen the console's buffer (error %lu)\n", GetLastError());
        return 2;
    }
    DWORD status;
    return qx::runChild(argc, argv, "wide_console", status) ? static_cast<int>(status) : 2;
}
