// The console on a POSIX system: a terminal, a pipe or a file on each side.

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

#include "console/output_style.h"
#include "console/platform.h"
#include "posix/descriptor_output.h"
#include "posix/descriptors.h"
#include "posix/key_reader.h"
#include "posix/signals.h"
#include "posix/terminal_modes.h"
#include "terminal/ansi_console.h"
#include "terminal/frame_writer.h"
#include "terminal/line_reader.h"
#include "terminal/line_stream.h"

namespace qx {
namespace {

int reportWriteError(int error) {
    std::cerr << kCannotWrite << std::strerror(error) << std::endl;
    return 1;
}

}  // namespace

int runOnConsole(SessionRunner session) {
    if (fcntl(STDOUT_FILENO, F_GETFD) < 0) return reportWriteError(errno);  // closed

    OutputStyle style = outputStyleFor(posix::isTerminal(STDOUT_FILENO) ? StandardOutput::Terminal
                                                                         : StandardOutput::PipeOrFile);
    // Lines are edited by the program where both sides are a terminal that
    // takes escapes; elsewhere they come as they are.
    bool editing = posix::isTerminal(STDIN_FILENO) && style.escapes;

    DescriptorOutput output(STDOUT_FILENO);
    FrameWriter frames(output, style.escapes);
    posix::KeyReader keyboard(STDIN_FILENO, STDOUT_FILENO);
    LineReader lines(keyboard, frames, editing);
    LineStream typed(lines);
    std::istream in(&typed);
    AnsiConsole console(frames, style, keyboard);

    posix::takeTerminal({STDIN_FILENO, style.escapes ? STDOUT_FILENO : -1, style.colours, editing});
    posix::catchSignals(style.escapes);
    int status = session(console, in);
    console.flush();
    posix::releaseTerminal();
    if (frames.error() != 0) return reportWriteError(frames.error());
    return status;
}

}  // namespace qx
