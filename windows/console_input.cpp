#include "windows/console_input.h"

#include <windows.h>

#include "text/utf16.h"

namespace qx {

namespace {

// Ctrl-Z typed on a line ends the input, as the C runtime reads a console.
constexpr char kEndOfInput = '\x1a';
constexpr DWORD kUnitsPerRead = 4096;

}  // namespace

ConsoleInput::int_type ConsoleInput::underflow() {
    while (gptr() == egptr())
        if (ended_ || !readMore()) return traits_type::eof();
    return traits_type::to_int_type(*gptr());
}

// Reads what the console has of the line, up to Enter; false at the end of
// the input.
bool ConsoleInput::readMore() {
    wchar_t units[kUnitsPerRead];
    DWORD read = 0;
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        if (ReadConsoleW(console_, units, kUnitsPerRead, &read, nullptr) && read > 0) break;
        // Ctrl-C cuts the read short while its handler ends the program: not
        // the end of the input, which would start the farewell.
        if (GetLastError() == ERROR_OPERATION_ABORTED) continue;
        ended_ = true;
        read = 0;
        break;
    }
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
