#include "console/terminal.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace terminal {
namespace {

termios savedModes;
volatile std::sig_atomic_t modesChanged = 0;

void restoreModes() {
    if (modesChanged) {
        tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
        modesChanged = 0;
    }
}

// Puts the terminal back, then lets the signal end the program as it would have.
extern "C" void restoreAndRaise(int signal) {
    restoreModes();
    raise(signal);  // the handler was reset to the default on entry
}

void catchEndingSignals() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;  // a signal the parent chose to ignore stays ignored
        struct sigaction action {};
        action.sa_handler = restoreAndRaise;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

// Reads one byte; waits at most timeoutMs for it, or for ever when negative.
bool readByte(unsigned char& byte, int timeoutMs) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    for (;;) {
        int ready = poll(&input, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        ssize_t got = read(STDIN_FILENO, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        return got == 1;
    }
}

// The bytes of one key arrive together; the wait only bounds a lone Escape.
constexpr int kRestOfKeyMs = 100;
constexpr int kLongestSequence = 32;

void consumeUtf8Rest(unsigned char lead) {
    int rest = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    unsigned char byte;
    while (rest-- > 0 && readByte(byte, kRestOfKeyMs)) {
    }
}

// After Escape: CSI sequences (ESC [ ... final byte), SS3 (ESC O x), or Alt+key.
void consumeEscapeRest() {
    unsigned char byte;
    if (!readByte(byte, kRestOfKeyMs)) return;  // the Escape key on its own
    if (byte == 'O') {
        readByte(byte, kRestOfKeyMs);
    } else if (byte == '[') {
        for (int i = 0; i < kLongestSequence && readByte(byte, kRestOfKeyMs); ++i)
            if (byte >= 0x40 && byte <= 0x7E) break;
    } else {
        consumeUtf8Rest(byte);
    }
}

void consumeOneKey() {
    unsigned char first;
    if (!readByte(first, -1)) return;
    if (first == 0x1B)
        consumeEscapeRest();
    else
        consumeUtf8Rest(first);
}

}  // namespace

bool isTerminal(int fd) { return isatty(fd) == 1; }

void waitForKey() {
    if (!isTerminal(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &savedModes) != 0) return;
    catchEndingSignals();
    termios keyMode = savedModes;
    keyMode.c_lflag &= ~(ICANON | ECHO | IEXTEN);
    keyMode.c_cc[VMIN] = 1;
    keyMode.c_cc[VTIME] = 0;
    modesChanged = 1;
    // TCSANOW, not TCSAFLUSH: what the user typed ahead stays to be read.
    tcsetattr(STDIN_FILENO, TCSANOW, &keyMode);
    consumeOneKey();
    restoreModes();
}

}  // namespace terminal
