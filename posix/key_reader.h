#pragma once
// The keyboard of a POSIX terminal, read key by key, and the window it
// shows in. Whatever was typed ahead waits here, in order, for the read
// that wants it. A key is taken whole, however many bytes the terminal
// sends for it. A read error (EIO when the terminal goes away) ends the
// input as the end of input does.

#include <cstddef>
#include <string>
#include <string_view>

#include "terminal/keyboard.h"

namespace qx::posix {

class KeyReader : public Keyboard {
public:
    // Keys come from `keyboardFd`; the window is that of `windowFd`.
    KeyReader(int keyboardFd, int windowFd);

    // Input from a pipe or a file has no keys to press: a key is not waited
    // for there (Ended at once), and there is no window.
    Waited nextKey(std::string& key) override;
    // What was typed ahead, or else what one read gives; from a keyboard,
    // only through the first line break, so that what is typed after a line
    // waits for the read that wants it (a pause's, say), even where the
    // terminal handed over more at once.
    Waited nextBytes(std::string& bytes) override;
    Waited waitUntil(Clock::time_point deadline) override;
    std::optional<WindowSize> windowSize() override;

private:
    // Adds at most `most` bytes of what the keyboard has, waiting at most
    // `timeoutMs` (for ever when negative). Input when bytes came; Ended at
    // the end of input, or when there is no room for more.
    Waited readMore(int timeoutMs, std::size_t most);
    std::string_view unread() const { return std::string_view(typed_).substr(used_); }
    void use(std::size_t bytes);

    int keyboardFd_;
    int windowFd_;
    bool keyboard_;
    std::string typed_;       // read from the keyboard, from used_ on not yet used
    std::size_t used_ = 0;
};

}  // namespace qx::posix
