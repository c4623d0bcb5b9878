#pragma once
// The keyboard, read key by key: whatever was typed ahead waits here, in
// order, for the read that wants it. A key is taken whole, however many
// bytes the terminal sends for it. A read error (EIO when the terminal
// goes away) ends the input as the end of input does.

#include <cstddef>
#include <string>
#include <string_view>

#include "posix/waiting.h"
#include "terminal/line_reader.h"

namespace qx::posix {

class KeyReader : public KeySource {
public:
    explicit KeyReader(int fd) : fd_(fd) {}

    enum class Got { Key, Resized, EndOfInput };
    // The next whole key, typed ahead or read from the keyboard; with
    // OnResize::EndWait, a change of the window's size before the key began.
    Got readKey(std::string& key, OnResize onResize = OnResize::Redraw);
    bool nextKey(std::string& key) override { return readKey(key) == Got::Key; }

    // Bytes as they come, for input that is not read key by key (a pipe, a
    // file, a terminal that edits its own lines): what was typed ahead, or
    // else what one read gives. 0 at the end of input.
    std::size_t readBytes(char* into, std::size_t most);

    // Bytes a reader took and did not use, put back before what is unread.
    void giveBack(std::string_view bytes);

private:
    enum class More { Read, TimedOut, Resized, EndOfInput, Full };
    // Adds at most `most` bytes of what the keyboard has, waiting at most
    // `timeoutMs` (for ever when negative).
    More readMore(int timeoutMs, OnResize onResize, std::size_t most);
    std::string_view unread() const { return std::string_view(typed_).substr(taken_); }
    void take(std::size_t bytes);

    int fd_;
    std::string typed_;       // read from the keyboard, from taken_ on not yet taken
    std::size_t taken_ = 0;
};

}  // namespace qx::posix
