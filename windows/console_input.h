#pragma once
// Lines typed at the Windows console, read as the characters they hold
// (UTF-16) and handed on as UTF-8, whatever the console's code page. The
// console edits each line itself, with its own keys and history.

#include <cstddef>
#include <functional>
#include <streambuf>
#include <string>
#include <utility>

namespace qx {

class ConsoleInput : public std::streambuf {
public:
    // The most units one read takes: a longer line comes in several reads.
    static constexpr std::size_t kUnitsPerRead = 4096;

    // Reads what the console has of the line, up to Enter, into `units`, at
    // most `room` of them; gives how many, 0 at the end of the input.
    using ReadUnits = std::function<std::size_t(wchar_t* units, std::size_t room)>;

    // `console`: the console's input HANDLE, kept out of this header's includes.
    explicit ConsoleInput(void* console);
    // Reads through `read` in place of the console (the tests cut lines
    // where they like).
    explicit ConsoleInput(ReadUnits read) : read_(std::move(read)) {}

protected:
    int_type underflow() override;

private:
    bool readMore();

    ReadUnits read_;
    std::string text_;  // the UTF-8 of the last read, handed out from the get area
    char16_t heldHalf_ = 0;  // a high surrogate whose partner the next read brings
    bool ended_ = false;
};

}  // namespace qx
