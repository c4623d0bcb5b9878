#include "windows/console_output.h"

#include <cerrno>
#include <io.h>
#include <string>
#include <windows.h>

#include "text/utf16.h"

namespace qx {

namespace {

SRWLOCK consoleWrites = SRWLOCK_INIT;

// Writes all of the bytes, unchanged, to standard output redirected to a
// file or a pipe (the C runtime's text mode ends each line with CR LF);
// gives 0, or the errno value of the failure.
int writeAllToFile(std::string_view bytes) {
    while (!bytes.empty()) {
        int written = _write(1, bytes.data(), static_cast<unsigned>(bytes.size()));
        if (written < 0) return errno;
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace

ConsoleOutput::ConsoleOutput(void* output) : output_(output) {
    DWORD mode;
    toConsole_ = GetConsoleMode(output_, &mode) != 0;
}

int ConsoleOutput::writeAll(std::string_view bytes) {
    if (!toConsole_) return writeAllToFile(bytes);
    ConsoleWriteLock lock;
    return writeToConsole(output_, bytes);
}

std::optional<WindowSize> ConsoleOutput::windowSize() {
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!toConsole_ || !GetConsoleScreenBufferInfo(output_, &screen)) return std::nullopt;
    return WindowSize{static_cast<unsigned>(screen.srWindow.Right - screen.srWindow.Left + 1),
                      static_cast<unsigned>(screen.srWindow.Bottom - screen.srWindow.Top + 1)};
}

int writeToConsole(void* console, std::string_view text) {
    std::u16string units = utf16FromUtf8(text);
    std::wstring wide(units.begin(), units.end());
    const wchar_t* next = wide.data();
    DWORD left = static_cast<DWORD>(wide.size());
    while (left > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(console, next, left, &written, nullptr) || written == 0) return EIO;
        next += written;
        left -= written;
    }
    return 0;
}

ConsoleWriteLock::ConsoleWriteLock() { AcquireSRWLockExclusive(&consoleWrites); }
ConsoleWriteLock::~ConsoleWriteLock() { ReleaseSRWLockExclusive(&consoleWrites); }
void ConsoleWriteLock::holdForGood() { AcquireSRWLockExclusive(&consoleWrites); }

}  // namespace qx
