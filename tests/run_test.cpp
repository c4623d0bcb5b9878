#include <csignal>
#include <cstdlib>
#include <string>
#include <optional>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/palette.h"
#include "console/platform.h"
#include "pseudo_terminal.h"

namespace qx {

namespace {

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
    int waited = 0;
    for (int tries = 0; tries < 1000 && waitpid(child, &waited, WNOHANG) == 0; ++tries) usleep(10000);
    if (waitpid(child, &waited, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &waited, 0);
    }
    status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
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

// Runs the session in a child on the pseudo-terminal, as typed at it with
// TERM set to `term`, the terminal its own (its controlling terminal):
// `keys` are typed once the prompt shows, after the window is made
// `resized` to, if given. Gives what reached the screen after the prompt.
std::string runAtATerminal(const char* term, const std::string& keys, int& status,
                           std::optional<WindowSize> resized = std::nullopt) {
    PseudoTerminal screen;
    if (!screen.ok()) return "no terminal";
    pid_t child = fork();
    if (child < 0) return "no child";
    if (child == 0) {
        setenv("TERM", term, 1);
        setsid();
        ioctl(screen.fd(), TIOCSCTTY, 0);
        dup2(screen.fd(), STDIN_FILENO);
        dup2(screen.fd(), STDOUT_FILENO);
        _exit(runOnConsole(asksForALine));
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
    screen.type(keys);
    int waited = 0;
    for (int tries = 0; tries < 1000 && waitpid(child, &waited, WNOHANG) == 0; ++tries) seen += screen.screen(10);
    if (waitpid(child, &waited, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &waited, 0);
    }
    status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
    return seen.substr(prompt + 6) + screen.screen(10);
}

// With TERM=dumb the terminal edits the line, Backspace included, and the
// program sends no escape; with a terminal that takes escapes the program
// edits it.
TEST(Run, WithTermDumbTheTerminalEditsTheLinesAndNoEscapeIsSent) {
    for (const char* term : {"dumb", "xterm-256color"}) {
        int status = -1;
        std::string shown = runAtATerminal(term, "Bx\x7fob\r", status);
        EXPECT_EQ(status, 0) << term;
        EXPECT_NE(shown.find("[Bob"), std::string::npos) << term << ": the line as edited: " << shown;
        bool escapes = shown.find('\x1b') != std::string::npos;
        EXPECT_EQ(escapes, std::string(term) != "dumb") << term << ": " << shown;
    }
}

// A resize draws the screen again for the new window, the line being
// typed with it.
TEST(Run, AResizeAtAPromptDrawsItAgain) {
    int status = -1;
    std::string shown = runAtATerminal("xterm-256color", "Bob\r", status, WindowSize{60, 30});
    EXPECT_EQ(status, 0);
    EXPECT_NE(shown.find("\x1b[2Jname? "), std::string::npos) << "the prompt drawn again: " << shown;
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

}  // namespace

}  // namespace qx
