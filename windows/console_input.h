#pragma once
// Lines typed at the Windows console, read as the characters they hold
// (UTF-16) and handed on as UTF-8, whatever the console's code page. The
// console edits each line itself, with its own keys and history.

#include <streambuf>
#include <string>

namespace qx {

class ConsoleInput : public std::streambuf {
public:
    // `console`: the console's input HANDLE, kept out of this header's includes.
    explicit ConsoleInput(void* console) : console_(console) {}

protected:
    int_type underflow() override;

private:
    bool readMore();

    void* console_;
    std::string text_;  // the UTF-8 of the last read, handed out from the get area
    char16_t heldHalf_ = 0;  // a high surrogate whose partner the next read brings
    bool ended_ = false;
};

}  // namespace qx
