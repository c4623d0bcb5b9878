#pragma once
// Test fixture: a pseudo-terminal. Its terminal side is what the program
// would have as standard input or output; the controller side types into it
// and reads what was written to it.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <string>
#include <unistd.h>

namespace qx {

class PseudoTerminal {
public:
    PseudoTerminal() {
        controller_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (controller_ >= 0 && grantpt(controller_) == 0 && unlockpt(controller_) == 0)
            terminal_ = open(ptsname(controller_), O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal() {
        if (terminal_ >= 0) close(terminal_);
        if (controller_ >= 0) close(controller_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool ok() const { return terminal_ >= 0; }
    int fd() const { return terminal_; }

    // Types as a user would, on the keyboard side.
    void type(const std::string& keys) const {
        if (write(controller_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) abort();
    }

    // What reached the screen, waiting up to `ms` for the first of it.
    std::string screen(int ms = 100) const {
        std::string seen;
        pollfd ready{controller_, POLLIN, 0};
        while (poll(&ready, 1, seen.empty() ? ms : 10) > 0) {
            char chunk[4096];
            ssize_t got = read(controller_, chunk, sizeof chunk);
            if (got <= 0) break;
            seen.append(chunk, static_cast<std::size_t>(got));
        }
        return seen;
    }

private:
    int controller_ = -1;
    int terminal_ = -1;
};

}  // namespace qx
