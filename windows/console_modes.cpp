#include "windows/console_modes.h"

#include <windows.h>

#include "terminal/escapes.h"
#include "windows/console_output.h"

namespace qx {

namespace {

// The state the control handler reads, set before the change it describes.
struct Found {
    HANDLE keyboard = nullptr;
    DWORD keyboardMode = 0;
    HANDLE screen = nullptr;
    DWORD screenMode = 0;
    WORD attribute = 0;
    CONSOLE_CURSOR_INFO cursor = {25, TRUE};
};
Found found;
volatile LONG screenTaken = 0;  // the alternate screen entered

// Every key as typed, without echo; Ctrl-C still a signal; changes of the
// window's size told; keys as key events, not the console's VT spelling of
// them, which the run makes itself.
DWORD keyModeFrom(DWORD mode) {
    return (mode & ~(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT)) |
           ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
}

// Without the lock, which whoever calls holds.
void putBack() {
    if (InterlockedExchange(&screenTaken, 0)) {
        std::string back;
        back.append(escapes::kResetColour).append(escapes::kShowCursor).append(escapes::kAutoWrapOn);
        back.append(escapes::kLeaveAlternateScreen);
        writeToConsole(found.screen, back);
    }
    if (found.screen) {
        SetConsoleTextAttribute(found.screen, found.attribute);
        SetConsoleCursorInfo(found.screen, &found.cursor);
        SetConsoleMode(found.screen, found.screenMode);
    }
    if (found.keyboard) SetConsoleMode(found.keyboard, found.keyboardMode);
}

// Ctrl-C, Ctrl-Break and closing the window end the program as they would
// have (FALSE: the system's handler ends it), with the console put back
// first and nothing written after.
BOOL WINAPI onControl(DWORD) {
    ConsoleWriteLock::holdForGood();
    putBack();
    return FALSE;
}

}  // namespace

void noteConsole(void* keyboard, void* screen) {
    if (keyboard && GetConsoleMode(keyboard, &found.keyboardMode)) found.keyboard = keyboard;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (screen && GetConsoleMode(screen, &found.screenMode) && GetConsoleScreenBufferInfo(screen, &info)) {
        found.attribute = info.wAttributes;
        GetConsoleCursorInfo(screen, &found.cursor);
        found.screen = screen;
    }
    SetConsoleCtrlHandler(onControl, TRUE);
}

bool takeEscapes() {
    return found.screen &&
           SetConsoleMode(found.screen, found.screenMode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

void giveEscapesBack() {
    if (found.screen) SetConsoleMode(found.screen, found.screenMode);
}

void takeConsole(bool alternateScreen, bool keysWholeRun) {
    if (keysWholeRun && found.keyboard) SetConsoleMode(found.keyboard, keyModeFrom(found.keyboardMode));
    if (!alternateScreen || !found.screen) return;
    ConsoleWriteLock lock;
    screenTaken = 1;
    std::string enter(escapes::kEnterAlternateScreen);
    writeToConsole(found.screen, enter.append(escapes::kAutoWrapOff));
}

void putConsoleBack() {
    ConsoleWriteLock lock;
    putBack();
    found = Found();
}

}  // namespace qx
