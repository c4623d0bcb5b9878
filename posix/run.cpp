// The console on a POSIX system: a terminal, a pipe or a file on each side.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

#include "console/output_style.h"
#include "console/platform.h"
#include "posix/descriptor_output.h"
#include "posix/input_buffer.h"
#include "posix/terminal_modes.h"
#include "terminal/ansi_console.h"
#include "terminal/escapes.h"
#include "terminal/frame_writer.h"

namespace qx {

namespace {

// The pauses read the terminal; with input from a pipe or a file they do
// not wait, and there is no window to fit. Delays go on through a stop and
// continue, and a change of the window's size.
class PosixHost : public TerminalHost {
public:
    PosixHost(InputBuffer& input, bool inputIsTerminal) : input_(input), inputIsTerminal_(inputIsTerminal) {}
    void takeKey() override {
        if (inputIsTerminal_) input_.takeKey();
    }
    void sleepMs(unsigned milliseconds) override { posix::waitFor(-1, static_cast<int>(milliseconds)); }
    std::optional<WindowSize> windowSize() override {
        if (!inputIsTerminal_) return std::nullopt;
        return posix::windowSize(STDOUT_FILENO);
    }
    bool takeKeyOrResize() override { return !inputIsTerminal_ || input_.takeKeyOrResize(); }

private:
    InputBuffer& input_;
    bool inputIsTerminal_;
};

int reportWriteError(int error) {
    std::cerr << kCannotWrite << std::strerror(error) << std::endl;
    return 1;
}

}  // namespace

int runOnConsole(SessionRunner session) {
    if (fcntl(STDOUT_FILENO, F_GETFD) < 0) return reportWriteError(errno);  // closed

    bool inputIsTerminal = posix::isTerminal(STDIN_FILENO);
    OutputStyle style = outputStyleFor(posix::isTerminal(STDOUT_FILENO), std::getenv("TERM"),
                                       std::getenv("NO_COLOR"));
    DescriptorOutput output(STDOUT_FILENO);
    FrameWriter frames(output, style.escapes);
    InputBuffer input(STDIN_FILENO);
    if (inputIsTerminal && style.escapes) input.editLines(STDOUT_FILENO, frames);
    std::istream in(&input);
    PosixHost host(input, inputIsTerminal);
    AnsiConsole console(frames, style, host);

    posix::begin(STDIN_FILENO, style.escapes ? STDOUT_FILENO : -1, style.colours);
    if (style.escapes) {
        frames.sendControl(escapes::kEnterAlternateScreen);
        // The line being edited takes the row's new width; what the screen
        // shows since its last clear is drawn again.
        posix::onRedraw([&frames, &input](posix::Redraw why) {
            input.fitEditedLine(posix::columns(STDOUT_FILENO));
            frames.redraw(why == posix::Redraw::AfterResume ? escapes::kEnterAlternateScreen : std::string_view());
        });
    }
    int status = session(console, in);
    console.flush();
    posix::onRedraw({});  // what it drew on is gone with this function
    posix::restore();
    if (frames.error() != 0) return reportWriteError(frames.error());
    return status;
}

}  // namespace qx
