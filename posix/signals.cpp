/*
 * Puts the terminal back before a signal ends or stops the process, and turns continue and
 * window-change signals into one-byte notes in a pipe. The program's flow can wait on the pipe's
 * read end and collect the notes with takeCaughtSignals, so the answer to them runs outside the
 * handlers.
 */
#include "posix/signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

#include "posix/terminal_modes.h"

namespace qx::posix {
namespace {

// The notes the continue and window-change handlers leave for the flow.
int noteRead = -1, noteWrite = -1;
constexpr char kContinued = 'c';
constexpr char kWindowChanged = 'w';

// The raised signal is blocked until this handler returns; then it ends the process, and the
// parent sees which signal did it.
extern "C" void onEndingSignal(int signal) {
    putTerminalBack();
    raise(signal);  // the handler was reset to the default on entry
}

// Kept at file level so that onStopSignal can install it again after each stop.
struct sigaction stopAction;

// The default action must be in place before the signal is unblocked, or the unblocking would
// enter this handler again instead of stopping.
extern "C" void onStopSignal(int signal) {
    int savedErrno = errno;
    putTerminalBack();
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

// Keeps errno, since the handler may interrupt code that is about to read it.
void leaveNote(char note) {
    int savedErrno = errno;
    if (write(noteWrite, &note, 1) < 0) {
    }  // a full pipe holds notes enough
    errno = savedErrno;
}

extern "C" void onContinue(int) { leaveNote(kContinued); }
extern "C" void onWindowChange(int) { leaveNote(kWindowChanged); }

// A signal the process was started with ignored, as nohup does with SIGHUP, stays ignored.
void catchSignal(int signal, const struct sigaction& action) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
    sigaction(signal, &action, nullptr);
}

bool openNotePipe() {
    if (noteRead >= 0) return true;
    int ends[2];
    if (pipe(ends) != 0) return false;
    // Above the standard descriptors, even when one of them was closed.
    noteRead = fcntl(ends[0], F_DUPFD_CLOEXEC, 3);
    noteWrite = fcntl(ends[1], F_DUPFD_CLOEXEC, 3);
    close(ends[0]);
    close(ends[1]);
    // Reading must not block, so that takeCaughtSignals ends at an empty pipe; writing must not,
    // so that a handler never hangs on a full one.
    fcntl(noteRead, F_SETFL, O_NONBLOCK);
    fcntl(noteWrite, F_SETFL, O_NONBLOCK);
    return noteRead >= 0 && noteWrite >= 0;
}

}  // namespace

void catchSignals(bool windowChanges) {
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

    // Without the pipe the ending and stopping handlers still work; continues and window changes
    // go unnoted.
    if (!openNotePipe()) return;
    struct sigaction note {};
    note.sa_handler = onContinue;
    note.sa_flags = SA_RESTART;
    sigemptyset(&note.sa_mask);
    sigaction(SIGCONT, &note, nullptr);
    if (windowChanges) {
        note.sa_handler = onWindowChange;
        sigaction(SIGWINCH, &note, nullptr);
    }
}

int caughtSignalsFd() { return noteRead; }

// Empties the pipe, so repeated signals count once: the notes "wwc" give both flags set, and the
// next call gives neither unless new notes came.
CaughtSignals takeCaughtSignals() {
    CaughtSignals taken;
    char notes[16];
    for (ssize_t got; (got = read(noteRead, notes, sizeof notes)) > 0;) {
        for (ssize_t i = 0; i < got; ++i) {
            taken.continued = taken.continued || notes[i] == kContinued;
            taken.windowChanged = taken.windowChanged || notes[i] == kWindowChanged;
        }
    }
    return taken;
}

}  // namespace qx::posix
