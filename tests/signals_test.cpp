#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/time.h>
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

// Every signal whose default ends the program, those that leave a core
// too (their cores not written here).
TEST(Signals, AnEndingSignalPutsTheUsersModesBackAndStillEndsTheProgram) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    ASSERT_TRUE(userModes(terminal.fd()));
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                       SIGXFSZ}) {
        pid_t child = inChild([&] {
            rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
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

// Started under nohup, or with Ctrl-C ignored as a background job of a
// script has it: the run leaves those signals ignored.
TEST(Signals, ASignalTheUserIgnoredStaysIgnored) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
        pid_t child = inChild([&] {
            std::signal(signal, SIG_IGN);
            takeForKeys(terminal.fd());
            raise(signal);
            return 0;
        });
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << strsignal(signal) << ": status " << status;
    }
}

// Ctrl-Z, fg, and Ctrl-Z again, and the stops a run in the background
// meets when it reads or sets the terminal (after bg, say): each stop gives
// the user their modes back, and each continue takes the keys again.
TEST(Signals, EveryStopPutsTheUsersModesBack) {
    const int stops[] = {SIGTSTP, SIGTSTP, SIGTTIN, SIGTTOU};
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    pid_t child = inChild([&] {
        setpgid(0, 0);  // a group that is not orphaned: see the test above
        takeForKeys(terminal.fd());
        for (int stop = 0; stop < 4; ++stop) {
            raise(stops[stop]);
            if (posix::waitFor(-1, 0) != Waited::Resumed || !keyModes(terminal.fd())) return 5 + stop;
        }
        return 0;
    });
    for (int stop : stops) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status)) << strsignal(stop) << ": " << status;
        EXPECT_TRUE(userModes(terminal.fd())) << strsignal(stop) << ": the stopped program left its modes";
        kill(child, SIGCONT);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "5 to 8: the keys not taken again: " << status;
}

// Where the terminal edits its own lines (TERM=dumb), the run takes the
// keys only for a pause. A continue brings back what held when the run
// stopped: at a line the user's modes, so what is typed still shows; in a
// pause the keys, until the pause ends.
TEST(Signals, AContinueWhereTheTerminalEditsTheLinesKeepsItsModes) {
    for (bool inPause : {false, true}) {
        PseudoTerminal terminal;
        ASSERT_TRUE(terminal.ok());
        pid_t child = inChild([&] {
            setpgid(0, 0);  // a group that is not orphaned: see the test above
            posix::takeTerminal({terminal.fd(), -1, false, false});
            posix::catchSignals(false);
            std::optional<posix::KeyMode> pause;
            if (inPause) pause.emplace();
            raise(SIGTSTP);
            if (posix::waitFor(-1, 0) != Waited::Resumed) return 5;
            if (inPause ? !keyModes(terminal.fd()) : !userModes(terminal.fd())) return 6;
            pause.reset();
            return userModes(terminal.fd()) ? 0 : 7;
        });
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status)) << status;
        EXPECT_TRUE(userModes(terminal.fd())) << "in a pause: " << inPause;
        kill(child, SIGCONT);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "in a pause: " << inPause << "; 5: the wait did not say it was resumed; 6: the wrong modes after "
            << "the continue; 7: the pause's end did not put the user's back: " << status;
    }
}

// Continued while the terminal's foreground is another program's: the run
// does not take the terminal, nor draw on it, until a wait finds it its own.
TEST(Signals, AContinueInTheBackgroundLeavesTheTerminalAlone) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    pid_t child = inChild([&] {
        // The terminal is not this program's controlling one: it is in no
        // foreground of the program's.
        posix::takeTerminal({terminal.fd(), terminal.fd(), false, true});
        posix::catchSignals(true);
        posix::putTerminalBack();  // as a stop does
        raise(SIGCONT);
        if (posix::waitFor(-1, 50) != Waited::TimedOut) return 5;
        return userModes(terminal.fd()) ? 0 : 6;
    });
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "5: the wait ended; 6: the modes were taken: " << status;
    // Entered at the start and left by the stop; not entered again.
    EXPECT_EQ(terminal.screen(), "\x1b[?1049h\x1b[?7l\x1b[?25h\x1b[?7h\x1b[?1049l");
}

// A continue and a change of the window's size noted before one wait, in
// either order: the wait gives the resize, for the screen is drawn again
// anyway, and still takes the terminal again, its screen and its keys.
TEST(Signals, AContinueAndAResizeTogetherGiveTheResizeAndTakeTheTerminal) {
    for (auto signals : {std::pair{SIGCONT, SIGWINCH}, std::pair{SIGWINCH, SIGCONT}}) {
        PseudoTerminal terminal;
        ASSERT_TRUE(terminal.ok());
        pid_t child = inChild([&] {
            // The terminal is this run's own, and the run in its foreground.
            if (setsid() < 0 || ioctl(terminal.fd(), TIOCSCTTY, 0) != 0) return 4;
            posix::takeTerminal({terminal.fd(), terminal.fd(), false, true});
            posix::catchSignals(true);
            posix::putTerminalBack();  // as a stop does
            raise(signals.first);
            raise(signals.second);
            if (posix::waitFor(-1, 2000) != Waited::Resized) return 5;
            if (!keyModes(terminal.fd())) return 6;
            return posix::waitFor(-1, 50) == Waited::TimedOut ? 0 : 7;
        });
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << strsignal(signals.first) << " first; 4: no terminal of its own; 5: the wait did not give the "
            << "resize; 6: the keys were not taken again; 7: a note was left for the next wait: " << status;
        // Entered, left by the stop, entered again, the wrapping off each time.
        EXPECT_EQ(terminal.screen(), "\x1b[?1049h\x1b[?7l\x1b[?25h\x1b[?7h\x1b[?1049l\x1b[?1049h\x1b[?7l")
            << strsignal(signals.first);
    }
}

// A delay is waited out whole through an interrupted wait, and ends, rather
// than hangs, when the system cannot wait at all.
TEST(Signals, ADelayIsWaitedOutWholeOrEndsWhenItCannotBe) {
    pid_t child = inChild([] {
        struct sigaction alarm {};
        alarm.sa_handler = [](int) {};
        sigemptyset(&alarm.sa_mask);
        sigaction(SIGALRM, &alarm, nullptr);  // no SA_RESTART: the poll is interrupted
        itimerval soon{{0, 0}, {0, 50000}};
        setitimer(ITIMER_REAL, &soon, nullptr);
        auto start = std::chrono::steady_clock::now();
        if (posix::waitFor(-1, 300) != Waited::TimedOut) return 5;
        if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300)) return 6;
        // Interrupted again and again, as a stopped run continued in the
        // background is, it still ends when it was to: 25 interrupts 40 ms
        // apart, through a wait of 200 ms.
        static volatile std::sig_atomic_t interrupts = 0;
        alarm.sa_handler = [](int) {
            if (++interrupts < 25) return;
            itimerval stop{};
            setitimer(ITIMER_REAL, &stop, nullptr);
        };
        sigaction(SIGALRM, &alarm, nullptr);
        itimerval often{{0, 40000}, {0, 40000}};
        setitimer(ITIMER_REAL, &often, nullptr);
        start = std::chrono::steady_clock::now();
        if (posix::waitFor(-1, 200) != Waited::TimedOut) return 5;
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(800)) return 8;
        itimerval stop{};
        setitimer(ITIMER_REAL, &stop, nullptr);
        // More descriptors than may be open: poll fails at once.
        rlimit none{1, 1};
        setrlimit(RLIMIT_NOFILE, &none);
        return posix::waitFor(-1, 60 * 60 * 1000) == Waited::TimedOut ? 0 : 7;
    });
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "5: the delay did not end as timed out; 6: it ended early; 7: a failed wait; "
           "8: interrupted, it began again: "
        << status;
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
