#pragma once
// The console on a terminal that takes ANSI escape sequences. It keeps
// what it shows as the screen's state and lays it out at each flush, at
// the window's size, into the output buffer. With a plain style (a pipe,
// a file, a terminal without escapes) the text goes out as it is and
// nothing is kept. Every wait goes through `wait`, which redraws the
// screen after a resize or a resume.

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/output_style.h"
#include "console/palette.h"
#include "terminal/keyboard.h"
#include "terminal/line_editor.h"
#include "terminal/output_buffer.h"
#include "terminal/screen.h"
#include "terminal/terminal_keys.h"
#include "terminal/width_asker.h"
#include "terminal/widths.h"

namespace qx {

class AnsiConsole : public Console {
public:
    // The window's size is asked here, and again after each resize. Given
    // `answers` (the keyboard, read for the terminal's answers too), the
    // terminal is asked how wide it draws the characters terminals
    // disagree on; else they are counted.
    AnsiConsole(Output& output, OutputStyle style, Keyboard& keyboard, TerminalKeys* answers = nullptr);

    void write(std::string_view text) override;
    void blankStartScreen() override;
    void setTextColour(Colour foreground) override { colour_ = foreground; }
    void clearScreen() override;
    void sleepMs(unsigned milliseconds) override;
    void setCursorVisible(bool visible) override;
    bool flush() override;
    bool showsColours() const override { return style_.colours; }
    bool fitsToWindow() const override { return style_.escapes; }
    void setFit(const Fit& fit) override { fit_ = fit; }
    std::optional<WindowSize> windowSize() override;
    bool waitForKeyOrResize() override;

    // How wide this terminal draws text, for the line editor.
    TerminalWidths& widths() { return widths_; }

    // The errno value of the first failed write; 0 while every write succeeded.
    int error() const { return buffer_.error(); }

    // Where a line typed now starts: the column after what was written,
    // and the row's width. Lays out what was written and sends the colour
    // in force, so the typed text shows in it.
    struct Room {
        std::size_t promptColumn;
        std::size_t width;
    };
    Room roomForALine();
    // The editor takes the key and appends what it redraws to the output,
    // which is written at once: one write per key.
    LineEditor::Outcome press(LineEditor& editor, std::string_view key);
    // The line as the editor last showed it stays on the screen.
    void keepTypedLine(std::string_view shown);

    // Calls `waitOnce` (a wait for a key, bytes or the time) until it gives
    // something other than a resize or a resume, and redraws after each of
    // those, with `edited` when a line is being edited. With `resizeEnds`,
    // a resize ends the wait: the window's size is asked, and the caller
    // draws.
    template <typename WaitOnce>
    Waited wait(WaitOnce waitOnce, LineEditor* edited = nullptr, bool resizeEnds = false) {
        for (;;) {
            Waited waited = waitOnce();
            if (waited != Waited::Resized && waited != Waited::Resumed) return waited;
            if (waited == Waited::Resized && resizeEnds) {
                window_ = output_.windowSize();
                return waited;
            }
            drawAgain(edited);
        }
    }
    // Asks the window's size and draws the whole screen again, with the
    // line being edited fitted to its row.
    void drawAgain(LineEditor* edited = nullptr);

protected:
    void waitForKey() override;

private:
    // Waits for a whole key press, or a change of the window's size when
    // `resizeEnds`; true for a key.
    bool waitForKeyPress(bool resizeEnds);
    // The window's size for laying out the screen: everything fits when the
    // terminal does not say.
    WindowSize layoutSize() const;
    // The width of a row for the line editor: 80 columns when the terminal
    // does not say.
    std::size_t rowWidth() const;
    // Lays out what was written and not yet shown, into the output.
    void showWritten();

    OutputBuffer buffer_;
    Output& output_;
    OutputStyle style_;
    Keyboard& keyboard_;
    TerminalWidths widths_;
    std::optional<TerminalAsker> asker_;
    Screen screen_;
    std::optional<WindowSize> window_;
    std::optional<Colour> colour_;  // none set yet
    Fit fit_;
    bool cursorHidden_ = false;
};

}  // namespace qx
