#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <optional>
#include <vector>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/options.h"
#include "console/console.h"
#include "console/palette.h"
#include "console/platform.h"
#include "pseudo_terminal.h"

namespace qx {

namespace {

// Waits for `child` to end, doing `meanwhile` (about 10 ms) between looks;
// one still going after ten seconds is killed. Its exit status, or -1 where
// a signal ended it.
template <typename Meanwhile>
int statusOnceEnded(pid_t child, Meanwhile meanwhile) {
    int waited = 0;
    for (int tries = 0; tries < 1000 && waitpid(child, &waited, WNOHANG) == 0; ++tries) meanwhile();
    if (waitpid(child, &waited, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &waited, 0);
    }
    return WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
}

// A session that clears, colours and pauses, as the screens do, then
// writes back every line it reads, up to the end of the input.
int clearsColoursAndEchoes(Console& console, TypedText& typed) {
    console.clearScreen();
    console.setTextColour(Colour::fBRIGHT_GREEN);
    console.write("hello ");
    console.pauseForKey();
    for (std::string line; typed.read(line);) console.write(line);
    return 0;
}

// Runs the session on this system's console in a child, its input from
// a pipe that holds `typed` and its output on the pseudo-terminal; gives
// what reached the screen.
std::string scriptedRunOnATerminal(const std::string& typed, int& status) {
    PseudoTerminal screen;
    int ends[2];
    if (!screen.ok() || pipe(ends) != 0) return "no terminal or pipe";
    pid_t child = fork();
    if (child < 0) return "no child";
    if (child == 0) {
        setenv("TERM", "xterm-256color", 1);
        unsetenv("NO_COLOR");
        dup2(ends[0], STDIN_FILENO);
        dup2(screen.fd(), STDOUT_FILENO);
        close(ends[0]);
        close(ends[1]);
        _exit(runOnConsole(clearsColoursAndEchoes));
    }
    close(ends[0]);
    bool typedAll = write(ends[1], typed.data(), typed.size()) == static_cast<ssize_t>(typed.size());
    close(ends[1]);  // the end of the input
    // A run that never sees the end would never end: given ten seconds.
    status = statusOnceEnded(child, [] { usleep(10000); });
    return typedAll ? screen.screen() : "could not type";
}

// A session that asks for a line at a prompt and writes it back.
int asksForALine(Console& console, TypedText& typed) {
    console.write("name? ");
    std::string line;
    if (!console.flush() || !typed.read(line)) return 1;
    console.write("[" + line + "]");
    return 0;
}

// The keyboard's modes once the prompt showed, and once the run ended.
struct KeyboardModes {
    termios atPrompt{}, atEnd{};
};

// Runs the session (by default the one above) in a child on the
// pseudo-terminal, as typed at it with TERM set to `term` and NO_COLOR to
// `noColor` (unset when null), the terminal its own (its controlling
// terminal): `keys` are typed once the prompt shows, after the window is
// made `resized` to, if given; `modes`, if given, are read before the keys
// are typed and after the end. Gives what reached the screen after the
// prompt.
std::string runAtATerminal(const char* term, const std::string& keys, int& status,
                           std::optional<WindowSize> resized = std::nullopt, const char* noColor = nullptr,
                           KeyboardModes* modes = nullptr, SessionRunner session = asksForALine) {
    PseudoTerminal screen;
    if (!screen.ok()) return "no terminal";
    pid_t child = fork();
    if (child < 0) return "no child";
    if (child == 0) {
        setenv("TERM", term, 1);
        if (noColor) setenv("NO_COLOR", noColor, 1);
        else unsetenv("NO_COLOR");
        setsid();
        ioctl(screen.fd(), TIOCSCTTY, 0);
        dup2(screen.fd(), STDIN_FILENO);
        dup2(screen.fd(), STDOUT_FILENO);
        _exit(runOnConsole(session));
    }
    std::string seen;
    for (int tries = 0; tries < 1000 && seen.find("name? ") == std::string::npos; ++tries) seen += screen.screen(10);
    std::size_t prompt = seen.find("name? ");
    if (prompt == std::string::npos) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return "no prompt: " + seen;
    }
    if (resized) {
        winsize size{static_cast<unsigned short>(resized->rows), static_cast<unsigned short>(resized->columns), 0, 0};
        ioctl(screen.fd(), TIOCSWINSZ, &size);
        for (int tries = 0; tries < 1000 && seen.find("name? ", prompt + 1) == std::string::npos; ++tries)
            seen += screen.screen(10);
    }
    if (modes && tcgetattr(screen.fd(), &modes->atPrompt) != 0) return "no modes at the prompt";
    screen.type(keys);
    status = statusOnceEnded(child, [&] { seen += screen.screen(10); });
    if (modes && tcgetattr(screen.fd(), &modes->atEnd) != 0) return "no modes at the end";
    return seen.substr(prompt + 6) + screen.screen(10);
}

// With TERM=dumb the terminal edits the line, Backspace included, and the
// program sends no escape; with a terminal that takes escapes the program
// edits it, Left included (which a terminal's own editing would type into
// the line), with colours or without.
TEST(Run, WithTermDumbTheTerminalEditsTheLinesAndNoEscapeIsSent) {
    const struct {
        const char* term;
        const char* noColor;
        const char* keys;
    } cases[] = {
        {"dumb", nullptr, "Bx\x7fob\r"},
        {"xterm-256color", nullptr, "Bx\x7f" "b\x1b[Do\r"},
        {"xterm-256color", "1", "Bx\x7f" "b\x1b[Do\r"},
    };
    for (const auto& c : cases) {
        std::string named = std::string(c.term) + (c.noColor ? " NO_COLOR=1" : "");
        int status = -1;
        std::string shown = runAtATerminal(c.term, c.keys, status, std::nullopt, c.noColor);
        EXPECT_EQ(status, 0) << named;
        EXPECT_NE(shown.find("[Bob"), std::string::npos) << named << ": the line as edited: " << shown;
        bool escapes = shown.find('\x1b') != std::string::npos;
        EXPECT_EQ(escapes, std::string(c.term) != "dumb") << named << ": " << shown;
    }
}

// A resize draws the screen again for the new window, the line being
// typed with it; without colours (NO_COLOR) as well, the screens being drawn
// to fit the window all the same.
TEST(Run, AResizeAtAPromptDrawsItAgain) {
    for (const char* noColor : {static_cast<const char*>(nullptr), "1"}) {
        std::string named = noColor ? "NO_COLOR=1" : "colours";
        int status = -1;
        std::string shown = runAtATerminal("xterm-256color", "Bob\r", status, WindowSize{60, 30}, noColor);
        EXPECT_EQ(status, 0) << named;
        EXPECT_NE(shown.find("\x1b[2Jname? "), std::string::npos) << named << ": the prompt drawn again: " << shown;
        EXPECT_NE(shown.find("[Bob"), std::string::npos) << named << ": " << shown;
    }
}

// However a run at a terminal ends (its session done, the end of the input,
// Ctrl-C), the user's terminal is as found: the keyboard edits and echoes
// its lines again, and the last bytes written put back the colour (where
// colours were sent), the cursor, the wrapping and the main screen.
TEST(Run, EveryEndOfARunAtATerminalPutsTheTerminalBack) {
    const std::string putBack = "\x1b[?25h\x1b[?7h\x1b[?1049l";
    const struct {
        const char* named;
        const char* noColor;
        const char* keys;
        int status;
        std::string lastBytes;
    } cases[] = {
        {"the session done", nullptr, "Bob\r", 0, "\x1b[0m" + putBack},
        {"without colours", "1", "Bob\r", 0, putBack},
        {"the end of the input", nullptr, "\x04", 1, "\x1b[0m" + putBack},
        {"Ctrl-C", nullptr, "\x03", -1, "\x1b[0m" + putBack},
    };
    for (const auto& c : cases) {
        int status = -2;
        KeyboardModes modes;
        std::string shown = runAtATerminal("xterm-256color", c.keys, status, std::nullopt, c.noColor, &modes);
        EXPECT_EQ(status, c.status) << c.named << ": " << shown;
        EXPECT_TRUE((modes.atEnd.c_lflag & ICANON) && (modes.atEnd.c_lflag & ECHO)) << c.named << ": the user's modes";
        ASSERT_GE(shown.size(), c.lastBytes.size()) << c.named << ": " << shown;
        EXPECT_EQ(shown.substr(shown.size() - c.lastBytes.size()), c.lastBytes) << c.named << ": " << shown;
    }
}

// A session that shows the prompt, waits a second, as a run does while it
// shows something for a while, then asks for the line as above.
int waitsBeforeItReads(Console& console, TypedText& typed) {
    console.write("name? ");
    console.flush();
    console.sleepMs(1000);
    return asksForALine(console, typed);
}

// Where the run edits the lines, the keys are its own from the start, not
// only while it reads one: what is typed during a wait is neither echoed
// nor held for a line by the terminal, and the next read takes it.
TEST(Run, KeysTypedWhileTheRunWaitsAreItsOwn) {
    int status = -1;
    KeyboardModes modes;
    std::string shown = runAtATerminal("xterm-256color", "Bob\r", status, std::nullopt, nullptr, &modes,
                                       waitsBeforeItReads);
    EXPECT_EQ(status, 0) << shown;
    EXPECT_FALSE(modes.atPrompt.c_lflag & (ICANON | ECHO)) << "during the wait, the terminal's modes";
    EXPECT_NE(shown.find("[Bob"), std::string::npos) << shown;
}

// A run whose input is a pipe writes text alone to a terminal, as to a
// file, and its pauses do not wait; the end of the piped input ends it.
TEST(Run, AScriptedRunOnATerminalWritesPlainTextAndEndsWithItsInput) {
    int status = -1;
    std::string screen = scriptedRunOnATerminal("Bob\n", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(screen.find("hello "), std::string::npos) << screen;
    EXPECT_NE(screen.find("Bob"), std::string::npos) << screen;
    EXPECT_EQ(screen.find('\x1b'), std::string::npos) << "no escape reaches the screen: " << screen;
}

// Reads the pipe into `seen` until it holds `wanted` (or, with none, until
// the pipe's end), for at most ten seconds.
void readPipeUntil(int from, std::string& seen, const std::string& wanted) {
    for (int tries = 0; tries < 1000 && (wanted.empty() || seen.find(wanted) == std::string::npos); ++tries) {
        pollfd ready{from, POLLIN, 0};
        if (poll(&ready, 1, 10) <= 0) continue;
        char chunk[4096];
        ssize_t got = read(from, chunk, sizeof chunk);
        if (got <= 0) return;
        seen.append(chunk, static_cast<std::size_t>(got));
    }
}

// Runs the session in a child whose keyboard is the pseudo-terminal (its
// controlling terminal) and whose output is a pipe, as `qxcalc > file`
// typed at a shell: `keys` are typed once the prompt has come. Gives what
// came down the pipe.
std::string typedAtATerminalWrittenToAPipe(const std::string& keys, int& status) {
    PseudoTerminal keyboard;
    int out[2];
    if (!keyboard.ok() || pipe(out) != 0) return "no terminal or pipe";
    pid_t child = fork();
    if (child < 0) return "no child";
    if (child == 0) {
        setenv("TERM", "xterm-256color", 1);
        unsetenv("NO_COLOR");
        setsid();
        ioctl(keyboard.fd(), TIOCSCTTY, 0);
        dup2(keyboard.fd(), STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        _exit(runOnConsole(asksForALine));
    }
    close(out[1]);
    std::string written;
    readPipeUntil(out[0], written, "name? ");
    keyboard.type(keys);
    readPipeUntil(out[0], written, "");
    close(out[0]);
    status = statusOnceEnded(child, [] { usleep(10000); });
    return written;
}

// Typed at a terminal, written to a pipe or a file: the output is text
// alone, no screen taken and no colour, and the terminal edits the line.
TEST(Run, OutputToAPipeFromATerminalIsPlainText) {
    int status = -1;
    std::string written = typedAtATerminalWrittenToAPipe("Bob\r", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(written, "name? [Bob\n]");
}

// A session that reads a line before it writes anything.
int echoesALine(Console& console, TypedText& typed) {
    std::string line;
    if (!typed.read(line)) return 2;
    console.write("[" + line + "]");
    return 0;
}

// Runs that session in a child whose output is `/dev/full`, or closed, and
// whose errors go down a pipe; its input holds `typed` and stays open, as a
// keyboard would, until the child has ended. Gives what was said on errors.
std::string runWithOutputThatFails(bool closed, const std::string& typed, int& status) {
    int in[2], err[2];
    if (pipe(in) != 0 || pipe(err) != 0) return "no pipe";
    pid_t child = fork();
    if (child < 0) return "no child";
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int end : {in[0], in[1], err[0], err[1]}) close(end);
        close(STDOUT_FILENO);
        if (!closed && open("/dev/full", O_WRONLY) != STDOUT_FILENO) _exit(99);
        _exit(runOnConsole(echoesALine));
    }
    close(in[0]);
    close(err[1]);
    bool typedAll = write(in[1], typed.data(), typed.size()) == static_cast<ssize_t>(typed.size());
    std::string said;
    readPipeUntil(err[0], said, "");
    close(err[0]);
    status = statusOnceEnded(child, [] { usleep(10000); });
    close(in[1]);
    return typedAll ? said : "could not type";
}

// Output that cannot be written ends the run with status 1 and says why on
// standard error, once: a full disk once the line is written, a closed
// standard output at once, with no wait for a line that could never be
// answered.
TEST(Run, OutputThatCannotBeWrittenIsReportedOnce) {
    const struct {
        bool closed;
        const char* typed;
        int error;
    } cases[] = {{false, "Bob\n", ENOSPC}, {true, "", EBADF}};
    for (const auto& c : cases) {
        int status = -1;
        std::string said = runWithOutputThatFails(c.closed, c.typed, status);
        EXPECT_EQ(said, std::string(kCannotWrite) + std::strerror(c.error) + "\n") << (c.closed ? "closed" : "/dev/full");
        EXPECT_EQ(status, 1) << (c.closed ? "closed" : "/dev/full");
    }
}

struct ProgramRun {
    int status;
    std::string out, err;
};

// Reads both pipes to their ends, or until the deadline.
void readBoth(int outFrom, int errFrom, ProgramRun& run, int ms) {
    pollfd pipes[] = {{outFrom, POLLIN, 0}, {errFrom, POLLIN, 0}};
    std::string* into[] = {&run.out, &run.err};
    for (int open = 2; open > 0 && ms > 0; ms -= 10) {
        if (poll(pipes, 2, 10) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
            char chunk[4096];
            ssize_t got = read(pipes[i].fd, chunk, sizeof chunk);
            if (got > 0) {
                into[i]->append(chunk, static_cast<std::size_t>(got));
            } else {
                pipes[i].fd = -1;
                --open;
            }
        }
    }
}

// Runs the built program with `arguments`, its input a pipe that holds
// `typed` and its output and errors pipes of their own; its output is read
// for five seconds at most, and a run that goes on is stopped.
ProgramRun runTheProgram(std::vector<const char*> arguments, const std::string& typed) {
    ProgramRun run{-1, {}, {}};
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return run;
    arguments.insert(arguments.begin(), QX_PROGRAM);
    arguments.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int end : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(end);
        execv(QX_PROGRAM, const_cast<char* const*>(arguments.data()));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // A program that answers an option may end before the input is written:
    // the write then finds no reader, which is no failure of the run.
    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &before);
    ssize_t wrote = write(in[1], typed.data(), typed.size());
    bool noReader = wrote < 0 && errno == EPIPE;
    sigaction(SIGPIPE, &before, nullptr);
    if (wrote != static_cast<ssize_t>(typed.size()) && !noReader) run.err = "could not type";
    close(in[1]);
    readBoth(out[0], err[0], run, 5000);
    close(out[0]);
    close(err[0]);
    run.status = statusOnceEnded(child, [] { usleep(10000); });
    return run;
}

// The program itself answers an option, or refuses an argument, as the
// options decide, and starts no session after it, whatever is typed.
TEST(Run, TheProgramAnswersItsOptionsAndStartsNoSession) {
    const std::vector<const char*> cases[] = {{"--help"}, {"-V"}, {"-h", "-V"}, {"-x"}, {"2"}, {"--", "-h"}};
    for (const auto& arguments : cases) {
        std::vector<const char*> argv = arguments;
        argv.insert(argv.begin(), "qxcalc");
        std::ostringstream out, err;
        std::optional<int> decided = handleOptions(static_cast<int>(argv.size()), argv.data(), out, err);
        ASSERT_TRUE(decided) << arguments[0];
        ProgramRun run = runTheProgram(arguments, "Bob\n+ 2 3\nn\n");
        EXPECT_EQ(run.status, *decided) << arguments[0];
        EXPECT_EQ(run.out, out.str()) << arguments[0];
        EXPECT_EQ(run.err, err.str()) << arguments[0];
    }
}

}  // namespace

}  // namespace qx
