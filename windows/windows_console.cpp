#include "windows/windows_console.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <windows.h>

#include "terminal/frame_writer.h"
#include "console/platform.h"

// Results of the console calls are not examined: when output is not a console
// they fail, and the text still goes out, uncoloured.

namespace {

constexpr COORD kTopLeft = {0, 0};

// What the console looked like before the run, put back at its end.
HANDLE foundOutput = INVALID_HANDLE_VALUE;
WORD foundAttribute = 0;
CONSOLE_CURSOR_INFO foundCursor = {25, TRUE};
bool found = false;

void putBack() {
    if (!found) return;
    SetConsoleTextAttribute(foundOutput, foundAttribute);
    SetConsoleCursorInfo(foundOutput, &foundCursor);
}

// Ctrl-C, Ctrl-Break and closing the window end the program as usual, with
// the console put back first.
BOOL WINAPI onControl(DWORD) {
    putBack();
    return FALSE;
}

void takeConsole() {
    foundOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!GetConsoleScreenBufferInfo(foundOutput, &screen)) return;
    foundAttribute = screen.wAttributes;
    GetConsoleCursorInfo(foundOutput, &foundCursor);
    found = true;
    SetConsoleCtrlHandler(onControl, TRUE);
}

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
    if (colours_) FillConsoleOutputAttribute(output_, fBRIGHT_WHITE | bBLACK, 2000, kTopLeft, &written);
    colour_.background = bBLACK;
}

void WindowsConsole::setTextColour(Colour foreground) {
    out_.flush();
    colour_.foreground = foreground;
    if (colours_) SetConsoleTextAttribute(output_, colour_.attribute());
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
    out_ << "Press any key to continue . . . ";
    if (!out_.flush()) return;
    waitForKey();
    out_ << '\n';
}

void WindowsConsole::sleepMs(unsigned milliseconds) {
    if (out_.flush()) Sleep(milliseconds);
}

void WindowsConsole::setCursorVisible(bool visible) {
    out_.flush();
    CONSOLE_CURSOR_INFO cursor = foundCursor;
    cursor.bVisible = visible ? TRUE : FALSE;
    SetConsoleCursorInfo(output_, &cursor);
}

int runOnConsole(Conversation conversation) {
    FrameWriter frames(1);
    std::ostream out(&frames);
    std::cin.tie(&out);  // every prompt is on the screen before the read that answers it
    const char* noColour = std::getenv("NO_COLOR");
    WindowsConsole console(out, !(noColour && *noColour));
    takeConsole();
    int status = conversation(console, std::cin, out);
    out.flush();
    putBack();
    if (frames.error() != 0) {
        std::cerr << "qxcalc: cannot write to standard output: " << std::strerror(frames.error()) << std::endl;
        return 1;
    }
    return status;
}
