// For the tests under wine: runs one part of the Windows back end on the
// console this process was started on (a pseudo console the test made), and
// writes what it saw to a file, where the test reads it:
//   on_console size FILE   the window's size: "COLUMNS ROWS"
//   on_console kept FILE   the console's text attribute and cursor before
//                          the run, while the program has them, and after
//   on_console read FILE   what is typed, as the program reads it, to the end

#include <cstdio>
#include <istream>
#include <iterator>
#include <string>
#include <windows.h>

#include "windows/console_input.h"
#include "windows/windows_console.h"

namespace {

HANDLE openConsole(const char* name) {
    return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

std::string look(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO screen;
    CONSOLE_CURSOR_INFO cursor;
    if (!GetConsoleScreenBufferInfo(output, &screen) || !GetConsoleCursorInfo(output, &cursor)) return "none";
    char seen[64];
    std::snprintf(seen, sizeof seen, "%#x %lu,%d", screen.wAttributes, cursor.dwSize, cursor.bVisible);
    return seen;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: on_console size|kept|read FILE\n");
        return 2;
    }
    // The handles inherited may be the test's own pipes: the program's
    // standard handles are the console's, as when a user starts it.
    HANDLE output = openConsole("CONOUT$");
    SetStdHandle(STD_OUTPUT_HANDLE, output);
    SetStdHandle(STD_INPUT_HANDLE, openConsole("CONIN$"));
    const std::string mode = argv[1];
    std::string report;
    if (mode == "size") {
        qx::WindowsConsole console(true);
        std::optional<qx::WindowSize> size = console.windowSize();
        report = size ? std::to_string(size->columns) + " " + std::to_string(size->rows) : "none";
    } else if (mode == "kept") {
        SetConsoleTextAttribute(output, 0x1e);
        CONSOLE_CURSOR_INFO cursor = {50, TRUE};
        SetConsoleCursorInfo(output, &cursor);
        report = look(output);
        qx::takeConsole();
        qx::WindowsConsole console(true);
        console.setTextColour(qx::Colour::fBRIGHT_RED);
        console.setCursorVisible(false);
        report += " / " + look(output);
        qx::putConsoleBack();
        report += " / " + look(output);
    } else if (mode == "read") {
        qx::ConsoleInput typed(GetStdHandle(STD_INPUT_HANDLE));
        std::istream in(&typed);
        report.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        std::fprintf(stderr, "on_console: unknown mode %s\n", argv[1]);
        return 2;
    }
    FILE* file = std::fopen(argv[2], "wb");
    if (!file) return 1;
    std::fwrite(report.data(), 1, report.size(), file);
    return std::fclose(file) == 0 ? 0 : 1;
}
