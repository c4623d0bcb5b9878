#pragma once
// What the terminal shows since its last clear, kept as data: the lines the
// program wrote, each as pieces of text with their colour and the way they
// fit a window (sentences, names, drawings), the lines the user typed, and
// how much of all that the terminal has been shown. One function, `show`,
// lays it out at a window's size and writes what the terminal lacks: at
// each flush the new text; after a resize or a stop, everything again.
//
// Laid out in a window narrower than a line, a sentence wraps between
// words (a word longer than the row wraps where the row ends), a name is
// a word that is never broken at its blanks, a typed line is cut at the
// edge, as the line editor showed it, and each row of a drawing is cut at
// the edge, as pagers chop long lines. In a window too short for the
// screen, the drawing rows that may be given up are left out, the lowest
// numbered first, until it fits. A drawing with a narrow form shows the
// one that suits the window's width.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/palette.h"
#include "terminal/output_buffer.h"
#include "terminal/widths.h"

namespace qx {

class Screen {
public:
    // `colours`: colours are sent; else the text goes without them.
    // `widths`: how wide the terminal draws each character.
    explicit Screen(bool colours, TerminalWidths& widths = TerminalWidths::counted())
        : colours_(colours), widths_(widths) {}

    // Text in the colour in force (none before one was set) that fits a
    // window so; a line break ends its line.
    void add(std::string_view text, std::optional<Colour> colour, const Fit& fit);
    // A line the user typed, already on the terminal as the line editor
    // drew it from the cursor: the rest of the current line.
    void addTyped(std::string_view shown, std::optional<Colour> colour);
    // The terminal was cleared in this colour: the screen is empty.
    void clear(std::optional<Colour> colour);

    // Writes into `out` what the terminal does not show yet, laid out in a
    // window of `size`, from where the last show left the cursor.
    void show(OutputBuffer& out, WindowSize size);
    // Writes into `out` what clears the terminal as the screen was cleared,
    // and forgets that anything was shown: the next show draws it all.
    void showCleared(OutputBuffer& out, std::string_view clear);
    // Writes the colour's escape sequence into `out` unless the terminal is
    // already in it.
    void showColour(OutputBuffer& out, std::optional<Colour> colour);

    // The column the cursor stands in after what was shown.
    std::size_t column() const { return shown_.cursor.column; }

private:
    // How a piece of a line is laid out; a typed line is cut at the edge.
    enum class Flow : std::uint8_t { Sentence, Name, Drawing, Typed };
    // Where a piece of a line starts, and how it is shown from there on.
    struct Piece {
        std::size_t start;
        std::optional<Colour> colour;
        Flow flow;
    };
    struct Line {
        std::string text;
        std::vector<Piece> pieces;
        Fit fit;              // its first piece's: the windows it shows in, and whether it is given up
        bool fitSet = false;
        bool drawing = false;  // cut at the edge, never wrapped
        bool ended = false;    // a line break follows it
    };
    // Where the layout has got to on the terminal.
    struct Cursor {
        std::size_t column = 0;
        std::size_t row = 0;  // from the top of the screen
        bool rowCut = false;  // the rest of a drawing's row is beyond the edge
        bool rowLeftEarly = false;  // on a new row before the line ended, nothing on it yet
    };
    // How far the terminal shows the lines: all before `line` whole, with
    // their breaks, and the first `at` bytes of that one.
    struct Shown {
        std::size_t line = 0;
        std::size_t at = 0;
        Cursor cursor;
    };
    class Layout;

    void append(Line& line, std::string_view text, std::optional<Colour> colour, Flow flow, const Fit& fit);
    static void takeFit(Line& line, const Fit& fit);
    // The lines not yet shown that a window of `size` leaves out: those of
    // another width's form, and as many of those that may be given up as
    // the screen must lose to fit.
    std::vector<bool> leftOut(WindowSize size) const;
    bool showsIn(const Line& line, std::size_t columns) const;
    void letOldLinesGo();

    bool colours_;
    TerminalWidths& widths_;
    std::deque<Line> lines_{1};  // the last one is the line the cursor is on
    std::optional<Colour> clearedIn_;
    std::optional<Colour> colourShown_;
    Shown shown_;
};

}  // namespace qx
