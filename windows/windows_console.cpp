#include "windows/windows_console.h"

#include <cerrno>
#include <io.h>
#include <windows.h>

#include "text/utf16.h"

namespace qx {

// Results of the console calls are not examined: when output is not a console
// they fail, and the text still goes out, uncoloured.

namespace {

constexpr COORD kTopLeft = {0, 0};

// The blank start covers what a console of the classic size shows of the
// earlier work, 80 columns by 50 rows of buffer, and gives bright white on
// black to the 25 rows of its standard window; on a console of another
// width the same numbers of cells, row after row.
constexpr DWORD kClassicColumns = 80;
constexpr DWORD kBlankedCells = kClassicColumns * 50;
constexpr DWORD kWhitenedCells = kClassicColumns * 25;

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

char16_t typedUnit(const INPUT_RECORD& record) {
    return record.EventType == KEY_EVENT ? static_cast<char16_t>(record.Event.KeyEvent.uChar.UnicodeChar) : 0;
}

// A character beyond the Basic Multilingual Plane, an emoji say, comes as
// two key presses, one for each half of its surrogate pair: when the key
// taken was the first half, the second, already waiting, is part of it.
void takeSecondHalf(HANDLE input, const INPUT_RECORD& taken) {
    if (!isHighSurrogate(typedUnit(taken))) return;
    INPUT_RECORD record;
    DWORD read;
    while (PeekConsoleInputW(input, &record, 1, &read) && read == 1 && record.EventType == KEY_EVENT) {
        char16_t unit = typedUnit(record);
        bool firstHalfReleased = !record.Event.KeyEvent.bKeyDown && isHighSurrogate(unit);
        if (!firstHalfReleased && !isLowSurrogate(unit)) return;
        ReadConsoleInputW(input, &record, 1, &read);
        if (isKeyPress(record)) return;
    }
}

// Waits for a key press, or also a change of the buffer's size when the
// console reports those; true for the key.
bool waitForKeyOrEvent(HANDLE input) {
    INPUT_RECORD record;
    DWORD read;
    while (ReadConsoleInputW(input, &record, 1, &read) && read == 1) {
        if (isKeyPress(record)) {
            takeSecondHalf(input, record);
            return true;
        }
        if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) return false;
    }
    return true;  // no more input: nothing to wait for
}

// Writes the text to the console as the characters it holds, whatever the
// console's code page, in one call where the console takes it all; 0, or
// the errno of the failure.
int writeToConsole(HANDLE output, std::string_view text) {
    std::u16string units = utf16FromUtf8(text);
    std::wstring wide(units.begin(), units.end());
    const wchar_t* next = wide.data();
    DWORD left = static_cast<DWORD>(wide.size());
    while (left > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(output, next, left, &written, nullptr) || written == 0) return EIO;
        next += written;
        left -= written;
    }
    return 0;
}

// Writes all of the bytes, UTF-8 unchanged, to standard output redirected to
// a file or a pipe; 0, or the errno of the failure.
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

WindowsConsole::WindowsConsole(bool colours) : colours_(colours), output_(GetStdHandle(STD_OUTPUT_HANDLE)) {
    DWORD mode;
    toConsole_ = GetConsoleMode(output_, &mode) != 0;
}

bool WindowsConsole::flush() {
    if (error_ == 0 && !pending_.empty()) error_ = toConsole_ ? writeToConsole(output_, pending_) : writeAll(pending_);
    pending_.clear();
    return error_ == 0;
}

void WindowsConsole::blankStartScreen() {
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
    waitForKeyOrEvent(input);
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
    bool key = waitForKeyOrEvent(input);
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
