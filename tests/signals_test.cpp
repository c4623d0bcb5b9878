#include <csignal>
#include <cstring>
#include <functional>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "posix/signals.h"
#include "posix/terminal_modes.h"
#include "posix/waiting.h"
#include "pseudo_terminal.h"

namespace qx {

namespace {

// Whether the terminal edits its own lines and echoes: the user's modes.
bool userModes(int fd) {
    termios modes;
    return tcgetattr(fd, &modes) == 0 && (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO);
}

// Whether each key is handed over as typed, unseen: the run's modes.
bool keyModes(int fd) {
    termios modes;
    return tcgetattr(fd, &modes) == 0 && !(modes.c_lflag & ICANON) && !(modes.c_lflag & ECHO);
}

// Runs `run` in a child process, so that the signals it catches and the
// terminal it takes are its own; gives the child's pid.
pid_t inChild(const std::function<int()>& run) {
    pid_t child = fork();
    if (child == 0) _exit(run());
    return child;
}

// A run that took the terminal for its keys, as an editing run does.
void takeForKeys(int keyboard) {
    posix::takeTerminal({keyboard, -1, false, true});
    posix::catchSignals(true);
}

TEST(Signals, AnEndingSignalPutsTheUsersModesBackAndStillEndsTheProgram) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    ASSERT_TRUE(userModes(terminal.fd()));
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        pid_t child = inChild([&] {
            takeForKeys(terminal.fd());
            if (!keyModes(terminal.fd())) return 3;
            raise(signal);
            return 4;  // not ended by the signal
        });
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal) << ": status " << status;
        EXPECT_TRUE(userModes(terminal.fd())) << strsignal(signal);
    }
}

TEST(Signals, AStopPutsTheUsersModesBackAndAContinueTakesTheKeysAgain) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    pid_t child = inChild([&] {
        // A group of its own under this one, which is not orphaned however
        // the tests were started: the kernel drops a stop sent to an
        // orphaned group.
        setpgid(0, 0);
        takeForKeys(terminal.fd());
        raise(SIGTSTP);  // stops here until continued
        // The continue is noted; the next wait takes the terminal again.
        if (posix::waitFor(-1, 0) != Waited::Resumed) return 6;
        return keyModes(terminal.fd()) ? 0 : 5;
    });
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
    EXPECT_TRUE(userModes(terminal.fd())) << "the stopped program left its modes";
    kill(child, SIGCONT);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "5: the modes were not taken again; 6: the wait did not say so: " << status;
}

TEST(Signals, AWaitSaysWhatEndedIt) {
    pid_t child = inChild([] {
        posix::catchSignals(true);
        raise(SIGWINCH);
        if (posix::waitFor(-1, 2000) != Waited::Resized) return 6;
        raise(SIGCONT);
        if (posix::waitFor(-1, 2000) != Waited::Resumed) return 7;
        if (posix::waitFor(-1, 50) != Waited::TimedOut) return 8;
        return 0;
    });
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "6: not ended by the resize; 7: nor by the continue; 8: nor by the time";
}

}  // namespace

}  // namespace qx
