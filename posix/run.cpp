// The console on a POSIX system: a terminal, a pipe or a file on each side.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

#include "terminal/frame_writer.h"
#include "posix/input_buffer.h"
#include "console/platform.h"
#include "terminal/screen_memory.h"
#include "posix/terminal_modes.h"
#include "terminal/ansi_console.h"

namespace {

int reportWriteError(int error) {
    std::cerr << "qxcalc: cannot write to standard output: " << std::strerror(error) << std::endl;
    return 1;
}

void redraw(void* screen) {
    std::string held = static_cast<ScreenMemory*>(screen)->redraw();
    terminal::writeAll(STDOUT_FILENO, held.data(), held.size());
}

}  // namespace

int runOnConsole(Conversation conversation) {
    if (fcntl(STDOUT_FILENO, F_GETFD) < 0) return reportWriteError(errno);  // closed

    bool inputIsTerminal = terminal::isTerminal(STDIN_FILENO);
    OutputStyle style = outputStyleFor(terminal::isTerminal(STDOUT_FILENO), std::getenv("TERM"),
                                       std::getenv("NO_COLOR"));
    ScreenMemory screen;
    FrameWriter frames(STDOUT_FILENO, style.escapes ? &screen : nullptr);
    InputBuffer input(STDIN_FILENO);
    std::ostream out(&frames);
    std::istream in(&input);
    // Not tied: the conversation flushes before every read itself, and
    // stops there when the write failed.
    TerminalConsole console(out, style, &frames, inputIsTerminal ? &input : nullptr);
    if (inputIsTerminal && style.escapes) input.editLines(STDOUT_FILENO, &screen);

    terminal::begin(STDIN_FILENO, style.escapes ? STDOUT_FILENO : -1, style.colours);
    terminal::onResume(redraw, &screen);
    int status = conversation(console, in, out);
    out.flush();
    terminal::restore();
    if (frames.error() != 0) return reportWriteError(frames.error());
    return status;
}
