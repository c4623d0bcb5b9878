#include "windows/console_input.h"

#include <io.h>
#include <windows.h>

#include "text/utf16.h"

namespace qx {

namespace {

// Ctrl-Z typed on a line ends the input, as the C runtime reads a console.
constexpr char kEndOfInput = '\x1a';

// One read of the console, as ConsoleInput::ReadUnits reads.
std::size_t readConsole(HANDLE console, wchar_t* units, std::size_t room) {
    for (;;) {
        DWORD read = 0;
        SetLastError(ERROR_SUCCESS);
        if (ReadConsoleW(console, units, static_cast<DWORD>(room), &read, nullptr) && read > 0) return read;
        // Ctrl-C cuts the read short while its handler ends the program: not
        // the end of the input, which would start the farewell.
        if (GetLastError() != ERROR_OPERATION_ABORTED) return 0;
    }
}

constexpr unsigned kBytesPerRead = 4096;

}  // namespace

ConsoleInput::ConsoleInput(void* console)
    : read_([console](wchar_t* units, std::size_t room) { return readConsole(console, units, room); }) {}

Waited ConsoleInput::nextBytes(std::string& bytes) {
    if (ended_) return Waited::Ended;
    wchar_t units[kUnitsPerRead];
    std::size_t read = read_(units, kUnitsPerRead);
    if (read == 0) ended_ = true;
    std::u16string typed;
    if (heldHalf_ != 0) typed += heldHalf_;
    heldHalf_ = 0;
    typed.append(units, units + read);
    // A line longer than one read may be cut between the halves of a pair.
    if (read == kUnitsPerRead && isHighSurrogate(typed.back())) {
        heldHalf_ = typed.back();
        typed.pop_back();
    }
    bytes = utf8FromUtf16(typed);
    std::size_t end = bytes.find(kEndOfInput);
    if (end != std::string::npos) {
        bytes.resize(end);
        ended_ = true;
    }
    return bytes.empty() && ended_ ? Waited::Ended : Waited::Input;
}

// Through the C runtime in its text mode, as the standard streams read:
// what it makes of CR LF and Ctrl-Z in a file is what the program always
// read.
Waited FileInput::nextBytes(std::string& bytes) {
    bytes.resize(kBytesPerRead);
    int read = _read(0, bytes.data(), kBytesPerRead);
    bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
    return read > 0 ? Waited::Input : Waited::Ended;
}

}  // namespace qx
