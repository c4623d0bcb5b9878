#include "console/windows_console.h"

#include <windows.h>

// Results of the console calls are not examined: when output is not a console
// they fail, and the text still goes out, uncoloured.

namespace {

constexpr COORD kTopLeft = {0, 0};

// A key going down, other than Shift, Ctrl or Alt on their own.
bool isKeyPress(const INPUT_RECORD& record) {
    if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) return false;
    WORD key = record.Event.KeyEvent.wVirtualKeyCode;
    return key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU;
}

void waitForKey() {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode;
    if (!GetConsoleMode(input, &mode)) return;  // not a console: nothing to wait for
    INPUT_RECORD record;
    DWORD read;
    while (ReadConsoleInputA(input, &record, 1, &read) && read == 1)
        if (isKeyPress(record)) return;
}

}  // namespace

void WindowsConsole::openConsole() { output_ = GetStdHandle(STD_OUTPUT_HANDLE); }

void WindowsConsole::blankStartScreen() {
    out_.flush();
    DWORD written;
    FillConsoleOutputCharacterA(output_, ' ', 4000, kTopLeft, &written);
    FillConsoleOutputAttribute(output_, fBRIGHT_WHITE | bBLACK, 2000, kTopLeft, &written);
    colour_.background = bBLACK;
}

void WindowsConsole::setTextColour(std::int32_t foreground) {
    out_.flush();
    colour_.foreground = static_cast<std::uint16_t>(foreground);
    SetConsoleTextAttribute(output_, colour_.attribute());
}

// Fills the whole screen buffer with blanks in the current colour and homes
// the cursor, as CLS does.
void WindowsConsole::clearScreen() {
    out_.flush();
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!GetConsoleScreenBufferInfo(output_, &screen)) return;
    DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
    DWORD written;
    FillConsoleOutputCharacterA(output_, ' ', cells, kTopLeft, &written);
    FillConsoleOutputAttribute(output_, screen.wAttributes, cells, kTopLeft, &written);
    SetConsoleCursorPosition(output_, kTopLeft);
}

void WindowsConsole::pauseForKey() {
    out_ << "Press any key to continue . . . " << std::flush;
    waitForKey();
    out_ << '\n';
}

void WindowsConsole::sleepMs(unsigned milliseconds) {
    out_.flush();
    Sleep(milliseconds);
}
