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
#include "posix/descriptors.h"
#include "posix/key_reader.h"
#include "posix/signals.h"
#include "posix/terminal_modes.h"
#include "posix/typed_input.h"
#include "posix/waiting.h"
#include "terminal/ansi_console.h"
#include "terminal/escapes.h"
#include "terminal/frame_writer.h"
#include "terminal/line_reader.h"

namespace qx {
namespace {

// The pauses read the keyboard; with input from a pipe or a file they do
// not wait, and there is no window to fit. Delays go on through a stop and
// continue, and a change of the window's size.
class PosixHost : public TerminalHost {
public:
    PosixHost(posix::TypedInput& input, bool keyboard) : input_(input), keyboard_(keyboard) {}

    void waitForKey() override {
        if (!keyboard_) return;
        posix::KeyMode keys;
        input_.waitForKey(posix::OnResize::Redraw);
    }
    bool waitForKeyOrResize() override {
        if (!keyboard_) return true;
        posix::KeyMode keys;
        return input_.waitForKey(posix::OnResize::EndWait) != posix::KeyReader::Got::Resized;
    }
    void sleepMs(unsigned milliseconds) override { posix::waitFor(-1, static_cast<int>(milliseconds)); }
    std::optional<WindowSize> windowSize() override {
        if (!keyboard_) return std::nullopt;
        return posix::windowSize(STDOUT_FILENO);
    }

private:
    posix::TypedInput& input_;
    bool keyboard_;
};

int reportWriteError(int error) {
    std::cerr << kCannotWrite << std::strerror(error) << std::endl;
    return 1;
}

std::size_t screenWidth() { return posix::columns(STDOUT_FILENO); }

}  // namespace

int runOnConsole(SessionRunner session) {
    if (fcntl(STDOUT_FILENO, F_GETFD) < 0) return reportWriteError(errno);  // closed

    bool keyboard = posix::isTerminal(STDIN_FILENO);
    OutputStyle style = outputStyleFor(posix::isTerminal(STDOUT_FILENO), std::getenv("TERM"),
                                       std::getenv("NO_COLOR"));
    // Lines are edited by the program where both sides are a terminal that
    // takes escapes; elsewhere they come as they are.
    bool editing = keyboard && style.escapes;

    DescriptorOutput output(STDOUT_FILENO);
    FrameWriter frames(output, style.escapes);
    posix::KeyReader keys(STDIN_FILENO);
    LineReader lines(keys, frames, screenWidth);
    posix::TypedInput input(keys, editing ? &lines : nullptr);
    std::istream in(&input);
    PosixHost host(input, keyboard);
    AnsiConsole console(frames, style, host);

    posix::takeTerminal({STDIN_FILENO, style.escapes ? STDOUT_FILENO : -1, style.colours, editing});
    posix::catchSignals(style.escapes);
    if (style.escapes) {
        frames.writeNow(escapes::kEnterAlternateScreen);
        // The line being edited takes the row's new width; what the screen
        // shows since its last clear is drawn again.
        posix::onRedraw([&frames, &lines](posix::Redraw why) {
            lines.fitToRow();
            frames.redraw(why == posix::Redraw::AfterResume ? escapes::kEnterAlternateScreen : std::string_view());
        });
    }
    int status = session(console, in);
    console.flush();
    posix::onRedraw({});  // what it drew on is gone with this function
    posix::releaseTerminal();
    if (frames.error() != 0) return reportWriteError(frames.error());
    return status;
}

}  // namespace qx
