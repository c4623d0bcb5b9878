// Fuzzes the screen's layout: arbitrary text, as a name shows it, added in
// pieces that fit a window each its own way, shown after some of them, and
// all of it drawn again, at a window's size from the first two bytes, on a
// model of that window. After every show the terminal has wrapped no row by
// itself and met nothing it does not understand, and its cursor stands
// where the layout says it does.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calculator/name.h"
#include "captured_output.h"
#include "model_terminal.h"
#include "terminal/escapes.h"
#include "terminal/screen.h"

using namespace qx;

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

// The fit a piece's first byte chooses.
Fit fitOf(std::uint8_t choice) {
    Fit fit;
    fit.flow = static_cast<Fit::Flow>(choice % 3);
    if (fit.flow == Fit::Flow::Drawing) fit.givenUp = (choice >> 2) % 4;
    if (choice & 0x40) fit.fromColumns = choice % 50;
    if (choice & 0x80) fit.belowColumns = 1 + choice % 60;
    return fit;
}

void showOn(Screen& screen, ModelTerminal& window, WindowSize size) {
    Drawing out;
    screen.show(out.buffer, size);
    window.writeAll(out.text());
    check(!window.wrapped && window.unexpected.empty());
    check(screen.column() < size.columns && window.cursorColumn() == screen.column());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const WindowSize window{1u + data[0] % 100, 1u + data[1] % 40};
    std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

    Screen screen(true);
    ModelTerminal terminal(window.columns, window.rows);
    // Pieces end at a byte 0x01; the first byte of each picks its fit, and
    // whether it is shown at once. A line break in it stays one.
    while (!bytes.empty()) {
        std::size_t end = std::min(bytes.find('\x01'), bytes.size());
        std::string_view piece = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (piece.empty()) continue;
        auto choice = static_cast<std::uint8_t>(piece[0]);
        std::string text;
        for (std::size_t line = 1; line <= piece.size();) {
            std::size_t lineEnd = std::min(piece.find('\n', line), piece.size());
            text += shownName(piece.substr(line, lineEnd - line));
            if (lineEnd < piece.size()) text += '\n';
            line = lineEnd + 1;
        }
        screen.add(text, static_cast<Colour>(choice % 16), fitOf(choice));
        if (choice & 0x20) showOn(screen, terminal, window);
    }
    showOn(screen, terminal, window);

    // Drawn again, from the top.
    Drawing cleared;
    screen.showCleared(cleared.buffer, escapes::kClear);
    terminal.writeAll(cleared.text());
    showOn(screen, terminal, window);
    return 0;
}
