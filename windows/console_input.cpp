#include "windows/console_input.h"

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

}  // namespace

ConsoleInput::ConsoleInput(void* console)
    : read_([console](wchar_t* units, std::size_t room) { return readConsole(console, units, room); }) {}

ConsoleInput::int_type ConsoleInput::underflow() {
    while (gptr() == egptr())
        if (ended_ || !readMore()) return traits_type::eof();
    return traits_type::to_int_type(*gptr());
}

// Reads what the console has of the line, up to Enter; false at the end of
// the input.
bool ConsoleInput::readMore() {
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
    text_ = utf8FromUtf16(typed);
    std::size_t end = text_.find(kEndOfInput);
    if (end != std::string::npos) {
        text_.resize(end);
        ended_ = true;
    }
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    return !text_.empty() || !ended_;
}

}  // namespace qx
