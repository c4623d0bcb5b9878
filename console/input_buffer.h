#pragma once
// Standard input on a POSIX system, read into a buffer of its own so that a
// pause can take its key from what was typed ahead, before it asks the
// terminal. A read error (EIO when the terminal goes away) ends the input
// as the end of input does.

#include <cstddef>
#include <streambuf>

#include "console/screen_memory.h"

class InputBuffer : public std::streambuf {
public:
    // `echoed`, when given, is told the lines the terminal echoed as they are
    // read, so a redraw shows them.
    explicit InputBuffer(int fd, ScreenMemory* echoed = nullptr);

    // Takes one whole key press. The rest of the line the last read stopped in
    // belongs to that read and is passed over; then the key comes from what
    // was typed ahead, or else from the terminal, read key by key.
    void takeKey();

protected:
    int_type underflow() override;

private:
    // Adds what the descriptor has, one byte at most when `oneByte`; false at
    // the end of input, on an error, or when `timeoutMs` passed first.
    bool readMore(int timeoutMs, bool oneByte);
    void moveUnreadToFront();
    void skipRestOfLine();

    int fd_;
    ScreenMemory* echoed_;
    char buffer_[4096];
    bool frontAtLineStart_ = true;  // whether the byte taken before the buffer's front ended a line
};
