// The console on a POSIX system: a terminal, a pipe or a file on each side.

#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

#include "console/output_style.h"
#include "console/platform.h"
#include "posix/descriptors.h"
#include "posix/input_bytes.h"
#include "posix/key_reader.h"
#include "posix/signals.h"
#include "posix/terminal_modes.h"
#include "terminal/terminal_run.h"

namespace qx {

int runOnConsole(SessionRunner session) {
    if (fcntl(STDOUT_FILENO, F_GETFD) < 0) return reportCannotWrite(std::cerr, errno);  // closed

    posix::InputBytes input(STDIN_FILENO);
    // A scripted run (its input a pipe or a file) writes text alone even to
    // a terminal, as to a file: no alternate screen and no clears, so the
    // whole conversation, the answers included, stays on the screen and in
    // its scrollback, below what was there before.
    bool typedAtATerminal = input.fromTerminal() && posix::isTerminal(STDOUT_FILENO);
    OutputStyle style = outputStyleFor(typedAtATerminal ? StandardOutput::Terminal : StandardOutput::PipeOrFile);
    posix::KeyReader keyboard(input);
    DescriptorOutput output(STDOUT_FILENO);
    // Lines are edited by the program where both sides are a terminal that
    // takes escapes; elsewhere they come as they are.
    bool editing = input.fromTerminal() && style.escapes;
    TerminalRun run({output, style, keyboard, input, editing});

    posix::takeTerminal({STDIN_FILENO, style.escapes ? STDOUT_FILENO : -1, style.colours, editing});
    posix::catchSignals(style.escapes);
    int status = run.run(session);
    posix::releaseTerminal();
    return run.error() != 0 ? reportCannotWrite(std::cerr, run.error()) : status;
}

}  // namespace qx
