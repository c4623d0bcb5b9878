#pragma once
// Standard input's bytes, kept from when they come until they are used:
// what was typed ahead waits here, in order, for the read that wants it,
// whether that read takes lines as bytes (a pipe, a file, a terminal that
// edits its own lines) or keys (the key reader takes them from here). A
// read error (EIO when the terminal goes away) ends the input as the end
// of input does.

#include <cstddef>
#include <string>
#include <string_view>

#include "terminal/keyboard.h"

namespace qx::posix {

class InputBytes : public ByteSource {
public:
    explicit InputBytes(int fd);

    bool fromTerminal() const { return terminal_; }

    // What was typed ahead, or else what one read gives; from a terminal,
    // only through the first line break, so that what is typed after a line
    // waits for the read that wants it (a pause's, say), even where the
    // terminal handed over more at once.
    Waited nextBytes(std::string& bytes) override;

    // The bytes come and not yet used.
    std::string_view unused() const { return std::string_view(bytes_).substr(used_); }
    void use(std::size_t count);
    // Adds at most `most` bytes of what the input has, waiting at most
    // `timeoutMs` for them (for ever when negative). Input when bytes came;
    // TimedOut, Resized or Resumed when the wait ended so, with nothing
    // added; Ended at the end of the input, after a read error, or when
    // there is no room for more.
    Waited readMore(int timeoutMs, std::size_t most);

    // The most bytes come and not yet used: a screenful of typing. A key
    // that is not whole by then (a string a terminal never ends) is taken
    // as it is.
    static constexpr std::size_t kMostUnused = 4096;

private:
    int fd_;
    bool terminal_;
    std::string bytes_;  // read, from used_ on not yet used
    std::size_t used_ = 0;
};

}  // namespace qx::posix
