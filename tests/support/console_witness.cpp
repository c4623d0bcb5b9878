// A witness for the tests under wine: runs a program on this console, as
// cmd /c "PROGRAM & echo ..." would, and then writes one line in the
// console's colour as the program left it, with the console's text attribute
// and cursor before and after the program:
//   CONSOLE-AFTER status 0 attribute 0x7 0x7 cursor 25,1 25,1 END
// Unlike cmd it outlives a Ctrl-C, which the console sends to every process
// on it, so the program's end by Ctrl-C can be watched as well.
//   console_witness PROGRAM [ARGUMENT...]

#include <cstdio>
#include <string>
#include <windows.h>

#include "console_child.h"

namespace {

struct ConsoleLook {
    WORD attribute;
    CONSOLE_CURSOR_INFO cursor;
};

bool look(HANDLE output, ConsoleLook& seen) {
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!GetConsoleScreenBufferInfo(output, &screen) || !GetConsoleCursorInfo(output, &seen.cursor)) return false;
    seen.attribute = screen.wAttributes;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: console_witness PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    ConsoleLook before;
    if (!look(output, before)) {
        std::fprintf(stderr, "console_witness: standard output is not a console\n");
        return 2;
    }
    DWORD status;
    if (!qx::runChild(argc, argv, "console_witness", status)) return 2;
    ConsoleLook after{};
    look(output, after);
    std::printf("CONSOLE-AFTER status %#lx attribute %#x %#x cursor %lu,%d %lu,%d END\n", status,
                before.attribute, after.attribute, before.cursor.dwSize, before.cursor.bVisible,
                after.cursor.dwSize, after.cursor.bVisible);
    std::fflush(stdout);
    return 0;
}
