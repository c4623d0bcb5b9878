#include "terminal/ansi_console.h"

#include <string_view>

#include "terminal/frame_writer.h"
#include "posix/input_buffer.h"
#include "posix/terminal_modes.h"

namespace {

// Each console foreground on the black background. Console attributes order
// their bits blue, green, red; ANSI numbers its colours red 1, green 2, blue 4;
// intensity selects the bright range.
constexpr std::string_view kOnBlack[16] = {
    "\x1b[30;40m", "\x1b[34;40m", "\x1b[32;40m", "\x1b[36;40m",
    "\x1b[31;40m", "\x1b[35;40m", "\x1b[33;40m", "\x1b[37;40m",
    "\x1b[90;40m", "\x1b[94;40m", "\x1b[92;40m", "\x1b[96;40m",
    "\x1b[91;40m", "\x1b[95;40m", "\x1b[93;40m", "\x1b[97;40m",
};

constexpr std::string_view kClear = "\x1b[H\x1b[2J";  // home, then erase in the background colour
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";

}  // namespace

std::string TerminalConsole::colourSequence() const {
    if (!style_.colours || !colourSet_) return {};
    return std::string(kOnBlack[colour_.foreground]);
}

void TerminalConsole::startScreen() {
    if (frames_)
        frames_->startScreen(colourSequence() + std::string(kClear) +
                             std::string(cursorHidden_ ? kHideCursor : std::string_view()));
}

void TerminalConsole::blankStartScreen() {
    colour_.background = bBLACK;
    if (!style_.escapes) return;
    // The blanks take the bright white on black the console's fill gives
    // them; the cursor stays where it was.
    if (style_.colours) {
        colour_.foreground = fBRIGHT_WHITE;
        colourSet_ = true;
        writeText(out_, kOnBlack[fBRIGHT_WHITE]);
    }
    writeText(out_, "\x1b[2J");
    startScreen();
}

void TerminalConsole::setTextColour(Colour foreground) {
    colour_.foreground = foreground;
    colourSet_ = true;
    if (style_.colours) writeText(out_, kOnBlack[colour_.foreground]);
}

void TerminalConsole::clearScreen() {
    if (!style_.escapes) return;
    writeText(out_, kClear);
    startScreen();
}

void TerminalConsole::setCursorVisible(bool visible) {
    cursorHidden_ = !visible;
    if (style_.escapes) writeText(out_, visible ? kShowCursor : kHideCursor);
}

void TerminalConsole::pauseForKey() {
    out_ << "Press any key to continue . . . ";
    if (!out_.flush()) return;
    if (keys_) keys_->takeKey();
    out_ << '\n';
}

void TerminalConsole::sleepMs(unsigned milliseconds) {
    // A frame that could not be shown is not waited for.
    if (out_.flush()) terminal::waitForInput(-1, static_cast<int>(milliseconds));
}
