#include "windows/windows_console.h"

#include <cerrno>
#include <io.h>
#include <windows.h>

namespace qx {

// Results of the console calls are not examined: when output is not a console
// they fail, and the text still goes out, uncoloured.

namespace {

constexpr COORD kTopLeft = {0, 0};

// The blank start covers what an 80-column console shows of the earlier
// work; it gives bright white on black to the rows of a standard window.
constexpr DWORD kBlankedCells = 4000;
constexpr DWORD kWhitenedCells = 2000;

// What the console looked like before the run, put back at its end.
HANDLE foundOutput = INVALID_HANDLE_VALUE;
WORD foundAttribute = 0;
CONSOLE_CURSOR_INFO foundCursor = {25, TRUE};
bool found = false;

// Ctrl-C, Ctrl-Break and closing the window end the program as usual, with
// the console put back first.
BOOL WINAPI onControl(DWORD) {
    putConsoleBack();
    return FALSE;
}

// A key going down, other than Shift, Ctrl or Alt on their own.
bool isKeyPress(const INPUT_RECORD& record) {
    if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) return false;
    WORD key = record.Event.KeyEvent.wVirtualKeyCode;
    return key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU;
}

// Writes all of the bytes to standard output; 0, or the errno of the failure.
int writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        int written = _write(1, bytes.data(), static_cast<unsigned>(bytes.size()));
        if (written < 0) return errno;
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace

void takeConsole() {
    foundOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!GetConsoleScreenBufferInfo(foundOutput, &screen)) return;
    foundAttribute = screen.wAttributes;
    GetConsoleCursorInfo(foundOutput, &foundCursor);
    found = true;
    SetConsoleCtrlHandler(onControl, TRUE);
}

void putConsoleBack() {
    if (!found) return;
    SetConsoleTextAttribute(foundOutput, foundAttribute);
    SetConsoleCursorInfo(foundOutput, &foundCursor);
}

WindowsConsole::WindowsConsole(bool colours) : colours_(colours), output_(GetStdHandle(STD_OUTPUT_HANDLE)) {}

bool WindowsConsole::flush() {
    if (error_ == 0 && !pending_.empty()) error_ = writeAll(pending_);
    pending_.clear();
    return error_ == 0;
}

void WindowsConsole::blankEarlierScreen() {
    flush();
    DWORD written;
    FillConsoleOutputCharacterA(output_, ' ', kBlankedCells, kTopLeft, &written);
    if (colours_) FillConsoleOutputAttribute(output_, attributeOf(Colour::fBRIGHT_WHITE), kWhitenedCells, kTopLeft, &written);
}

void WindowsConsole::setTextColour(Colour foreground) {
    flush();
    if (colours_) SetConsoleTextAttribute(output_, attributeOf(foreground));  // on black, whose attribute bits are 0
}

// Fills the whole screen buffer with blanks in the current colour and homes
// the cursor, as CLS does.
void WindowsConsole::clearScreen() {
    flush();
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!GetConsoleScreenBufferInfo(output_, &screen)) return;
    DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
    DWORD written;
    FillConsoleOutputCharacterA(output_, ' ', cells, kTopLeft, &written);
    FillConsoleOutputAttribute(output_, screen.wAttributes, cells, kTopLeft, &written);
    SetConsoleCursorPosition(output_, kTopLeft);
}

void WindowsConsole::waitForKey() {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode;
    if (!GetConsoleMode(input, &mode)) return;  // not a console: nothing to wait for
    INPUT_RECORD record;
    DWORD read;
    while (ReadConsoleInputA(input, &record, 1, &read) && read == 1)
        if (isKeyPress(record)) return;
}

std::optional<WindowSize> WindowsConsole::windowSize() {
    DWORD mode;
    if (!GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode)) return std::nullopt;  // no keyboard
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!GetConsoleScreenBufferInfo(output_, &screen)) return std::nullopt;
    return WindowSize{static_cast<unsigned>(screen.srWindow.Right - screen.srWindow.Left + 1),
                      static_cast<unsigned>(screen.srWindow.Bottom - screen.srWindow.Top + 1)};
}

// The console tells of a change of its size as an event among the keys,
// when asked to.
bool WindowsConsole::waitForKeyOrResize() {
    if (!flush()) return true;
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode;
    if (!GetConsoleMode(input, &mode)) return true;
    SetConsoleMode(input, mode | ENABLE_WINDOW_INPUT);
    bool key = true;
    INPUT_RECORD record;
    DWORD read;
    while (ReadConsoleInputA(input, &record, 1, &read) && read == 1) {
        if (isKeyPress(record)) break;
        if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
            key = false;
            break;
        }
    }
    SetConsoleMode(input, mode);
    return key;
}

void WindowsConsole::sleepMs(unsigned milliseconds) {
    if (flush()) Sleep(milliseconds);
}

void WindowsConsole::setCursorVisible(bool visible) {
    flush();
    CONSOLE_CURSOR_INFO cursor = foundCursor;
    cursor.bVisible = visible ? TRUE : FALSE;
    SetConsoleCursorInfo(output_, &cursor);
}

}  // namespace qx
