#pragma once
// Lines typed at a Windows console that edits them itself (its cooked line
// input, where the console takes no escape sequences), read as the
// characters they hold (UTF-16) and handed on as UTF-8, whatever the
// console's code page. Ctrl-Z ends the input where it is typed, as the C
// runtime reads a console.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "terminal/keyboard.h"

namespace qx {

class ConsoleInput : public ByteSource {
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

    // What one read of the console gives: a line with its line break, or
    // a part of a long one.
    Waited nextBytes(std::string& bytes) override;

private:
    ReadUnits read_;
    char16_t heldHalf_ = 0;  // a high surrogate whose partner the next read brings
    bool ended_ = false;
};

// Standard input redirected from a file or a pipe: its bytes as they come.
class FileInput : public ByteSource {
public:
    Waited nextBytes(std::string& bytes) override;
};

}  // namespace qx
