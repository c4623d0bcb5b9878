#include "console/terminal_console.h"

#include <charconv>
#include <chrono>
#include <iterator>
#include <string_view>
#include <thread>

#include "console/terminal.h"

namespace {

// Console attributes order their bits blue, green, red; ANSI numbers its
// colours red 1, green 2, blue 4. Intensity selects the bright range.
int ansiColour(unsigned attribute, int normalBase, int brightBase) {
    int index = (attribute & 4 ? 1 : 0) | (attribute & 2 ? 2 : 0) | (attribute & 1 ? 4 : 0);
    return (attribute & 8 ? brightBase : normalBase) + index;
}

}  // namespace

void TerminalConsole::openConsole() { coloured_ = terminal::isTerminal(outputFd_); }

void TerminalConsole::blankStartScreen() {
    colour_.background = bBLACK;
    if (coloured_) out_ << "\x1b[2J";  // erases the screen, leaving cursor and colour alone
}

void TerminalConsole::setTextColour(std::int32_t foreground) {
    colour_.foreground = static_cast<std::uint16_t>(foreground);
    if (!coloured_) return;
    unsigned attribute = colour_.attribute();
    char sequence[16] = "\x1b[";
    char* end = std::to_chars(sequence + 2, std::end(sequence), ansiColour(attribute & 0xF, 30, 90)).ptr;
    *end++ = ';';
    end = std::to_chars(end, std::end(sequence), ansiColour(attribute >> 4 & 0xF, 40, 100)).ptr;
    *end++ = 'm';
    writeText(out_, std::string_view(sequence, static_cast<std::size_t>(end - sequence)));
}

void TerminalConsole::clearScreen() {
    if (coloured_) out_ << "\x1b[H\x1b[2J\x1b[3J";  // home, screen, scrollback
}

void TerminalConsole::pauseForKey() {
    out_ << "Press any key to continue . . . " << std::flush;
    terminal::waitForKey();
    out_ << '\n';
}

void TerminalConsole::sleepMs(unsigned milliseconds) {
    out_.flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
