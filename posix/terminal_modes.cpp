#include "posix/terminal_modes.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "terminal/escapes.h"

namespace qx::posix {
namespace {

// The state a signal handler reads: set before the change it describes.
int inputFd = -1;
int screenFd = -1;
termios savedModes;
termios keyModes;
volatile std::sig_atomic_t modesSaved = 0;
volatile std::sig_atomic_t keyModeOn = 0;
volatile std::sig_atomic_t screenTaken = 0;
volatile std::sig_atomic_t colourSent = 0;
// The notes the continue and window-change handlers leave for the flow.
int wakeRead = -1, wakeWrite = -1;
constexpr char kContinued = 'c';
constexpr char kWindowChanged = 'w';

std::function<void(Redraw)> redrawScreen;

void putBack() {
    if (screenTaken) {
        if (colourSent) writeAll(screenFd, escapes::kResetColour);
        writeAll(screenFd, escapes::kShowCursor);
        writeAll(screenFd, escapes::kLeaveAlternateScreen);
    }
    if (modesSaved) tcsetattr(inputFd, TCSANOW, &savedModes);
}

// Takes the terminal back after a continue, unless the program now runs in
// the background, where the next read stops it again.
void takeBack() {
    if (screenFd >= 0 && tcgetpgrp(screenFd) != getpgrp()) return;
    if (keyModeOn) tcsetattr(inputFd, TCSANOW, &keyModes);
    if (redrawScreen) redrawScreen(Redraw::AfterResume);
}

extern "C" void onEndingSignal(int signal) {
    putBack();
    raise(signal);  // the handler was reset to the default on entry
}

struct sigaction stopAction;

extern "C" void onStopSignal(int signal) {
    int savedErrno = errno;
    putBack();
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, signal);
    raise(signal);
    sigprocmask(SIG_UNBLOCK, &just, nullptr);  // stops here until continued
    sigaction(signal, &stopAction, nullptr);
    errno = savedErrno;
}

void leaveNote(char note) {
    int savedErrno = errno;
    if (write(wakeWrite, &note, 1) < 0) {
    }  // a full pipe holds notes enough
    errno = savedErrno;
}

extern "C" void onContinue(int) { leaveNote(kContinued); }
extern "C" void onWindowChange(int) { leaveNote(kWindowChanged); }

// A signal the caller chose to ignore stays ignored.
void catchSignal(int signal, const struct sigaction& action) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
    sigaction(signal, &action, nullptr);
}

bool openWakePipe() {
    if (wakeRead >= 0) return true;
    int ends[2];
    if (pipe(ends) != 0) return false;
    // Above the standard descriptors, even when one of them was closed.
    wakeRead = fcntl(ends[0], F_DUPFD_CLOEXEC, 3);
    wakeWrite = fcntl(ends[1], F_DUPFD_CLOEXEC, 3);
    close(ends[0]);
    close(ends[1]);
    fcntl(wakeRead, F_SETFL, O_NONBLOCK);
    fcntl(wakeWrite, F_SETFL, O_NONBLOCK);
    return wakeRead >= 0 && wakeWrite >= 0;
}

void catchSignals() {
    struct sigaction ending {};
    ending.sa_handler = onEndingSignal;
    ending.sa_flags = SA_RESETHAND;
    sigemptyset(&ending.sa_mask);
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                       SIGPROF, SIGXCPU, SIGXFSZ})
        catchSignal(signal, ending);

    stopAction.sa_handler = onStopSignal;
    stopAction.sa_flags = SA_RESTART;
    sigemptyset(&stopAction.sa_mask);
    for (int signal : {SIGTSTP, SIGTTIN, SIGTTOU}) catchSignal(signal, stopAction);

    if (!openWakePipe()) return;
    struct sigaction note {};
    note.sa_handler = onContinue;
    note.sa_flags = SA_RESTART;
    sigemptyset(&note.sa_mask);
    sigaction(SIGCONT, &note, nullptr);
    if (screenTaken) {
        note.sa_handler = onWindowChange;
        sigaction(SIGWINCH, &note, nullptr);
    }
}

struct Notes {
    bool continued = false;
    bool windowChanged = false;
};

// Empties the pipe; says what was noted.
Notes takeNotes() {
    Notes taken;
    char notes[16];
    for (ssize_t got; (got = read(wakeRead, notes, sizeof notes)) > 0;) {
        for (ssize_t i = 0; i < got; ++i) {
            taken.continued = taken.continued || notes[i] == kContinued;
            taken.windowChanged = taken.windowChanged || notes[i] == kWindowChanged;
        }
    }
    return taken;
}

}  // namespace

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

bool isTerminal(int fd) { return isatty(fd) == 1; }

std::optional<WindowSize> windowSize(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return std::nullopt;
    return WindowSize{size.ws_col, size.ws_row};
}

unsigned columns(int fd) {
    std::optional<WindowSize> size = windowSize(fd);
    return size ? size->columns : 80;
}

void begin(int input, int screen, bool resetColour) {
    inputFd = input;
    if (isTerminal(input) && tcgetattr(input, &savedModes) == 0) modesSaved = 1;
    colourSent = resetColour ? 1 : 0;
    if (screen >= 0) {
        screenFd = screen;
        screenTaken = 1;
    }
    catchSignals();
}

void restore() {
    putBack();
    modesSaved = 0;
    screenTaken = 0;
    keyModeOn = 0;
}

void onRedraw(std::function<void(Redraw)> redraw) { redrawScreen = std::move(redraw); }

KeyMode::KeyMode() {
    if (!modesSaved) return;
    keyModes = savedModes;
    keyModes.c_lflag &= ~(ICANON | ECHO | IEXTEN);
    keyModes.c_cc[VMIN] = 1;
    keyModes.c_cc[VTIME] = 0;
    keyModeOn = 1;
    // TCSANOW, not TCSAFLUSH: what the user typed ahead stays to be read.
    tcsetattr(inputFd, TCSANOW, &keyModes);
}

KeyMode::~KeyMode() {
    if (!keyModeOn) return;
    keyModeOn = 0;
    tcsetattr(inputFd, TCSANOW, &savedModes);
}

Waited waitFor(int fd, int timeoutMs, bool reportResize) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int left = timeoutMs;
        if (timeoutMs >= 0) {
            auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            left = remaining.count() > 0 ? static_cast<int>(remaining.count()) : 0;
        }
        pollfd watched[2] = {{fd, POLLIN, 0}, {wakeRead, POLLIN, 0}};
        int ready = poll(watched, 2, left);
        if (ready < 0 && errno != EINTR) return Waited::Input;  // let the read report it
        if (wakeRead >= 0 && watched[1].revents != 0) {
            Notes notes = takeNotes();
            if (notes.continued) takeBack();
            if (notes.windowChanged && reportResize) return Waited::Resized;
            if (notes.windowChanged && redrawScreen) redrawScreen(Redraw::AfterResize);
            continue;
        }
        if (ready > 0 && watched[0].revents != 0) return Waited::Input;
        if (ready == 0) return Waited::TimedOut;
    }
}

}  // namespace qx::posix
