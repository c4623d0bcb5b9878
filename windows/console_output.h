#pragma once
// The program's bytes to standard output on Windows: to the console as the
// characters they hold, whatever its code page, and to a file or a pipe as
// they are, UTF-8; and the size of the console's window.

#include <optional>
#include <string_view>

#include "terminal/output_buffer.h"

namespace qx {

class ConsoleOutput : public Output {
public:
    // `output`: standard output's HANDLE, kept out of this header's includes.
    explicit ConsoleOutput(void* output);

    bool toConsole() const { return toConsole_; }
    int writeAll(std::string_view bytes) override;
    // The window's size, not the screen buffer's, which may be wider and
    // is usually taller: the window is what the user sees.
    std::optional<WindowSize> windowSize() override;

private:
    void* output_;
    bool toConsole_;
};

// Writes the text to the console as UTF-16, all of it; gives 0, or the
// errno value of the failure. It takes no lock: see ConsoleWriteLock.
int writeToConsole(void* console, std::string_view text);

// While one lives, no other thread writes to the console. Ctrl-C and its
// kin run their handler on a thread of its own, which so puts the console
// back between two of the run's writes, never in the middle of one.
class ConsoleWriteLock {
public:
    ConsoleWriteLock();
    ~ConsoleWriteLock();
    ConsoleWriteLock(const ConsoleWriteLock&) = delete;
    ConsoleWriteLock& operator=(const ConsoleWriteLock&) = delete;

    // Takes the lock and never gives it back: for the program's last
    // moment, when nothing it writes after should show.
    static void holdForGood();
};

}  // namespace qx
