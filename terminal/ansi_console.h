#pragma once
// The console on a terminal that understands ANSI escape sequences. What it
// shows is kept as the screen's state and laid out at the window's size
// at each flush: colours, clears and the cursor as escape sequences among
// the text, appended straight into the output. With a plain style (a pipe,
// a file, a terminal that takes no escapes) the text goes out as it is and
// nothing is kept. Every wait (its pauses and delays, and the line
// reader's) goes through one function, which draws the screen again, with
// the line being edited, when the window changes its size or the terminal
// comes back after a stop.

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/output_style.h"
#include "console/palette.h"
#include "terminal/keyboard.h"
#include "terminal/line_editor.h"
#include "terminal/output.h"
#include "terminal/output_buffer.h"
#include "terminal/screen.h"

namespace qx {

class AnsiConsole : public Console {
public:
    // The window's size is asked here, and again after each resize.
    AnsiConsole(Output& output, OutputStyle style, Keyboard& keyboard);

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

    // The errno value of the first failed write; 0 while every write succeeded.
    int error() const { return buffer_.error(); }

    // Where a line typed now goes: after what was written so far, on a row
    // so wide. What was written is laid out for it, and the colour in force
    // given to the terminal, for the typed text to show in.
    struct Room {
        std::size_t promptColumn;
        std::size_t width;
    };
    Room roomForALine();
    // The editor takes the key and draws what it changes into the output,
    // which is written at once: one write per key.
    LineEditor::Outcome press(LineEditor& editor, std::string_view key);
    // The line as the editor last showed it stays on the screen.
    void keepTypedLine(std::string_view shown);

    // The one wait: calls `waitOnce` (a key, bytes, or the time) until it
    // ends otherwise than by a resize or a resume, drawing the screen
    // again after each, with the line being edited when there is one. A
    // resize ends the wait when `resizeEnds`; the window's size is then
    // asked, and the caller draws.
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
    // Asks the window's size again and draws the whole screen again, with
    // the line being edited fitted to its row.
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
    Screen screen_;
    std::optional<WindowSize> window_;
    std::optional<Colour> colour_;  // none set yet
    Fit fit_;
    bool cursorHidden_ = false;
    std::string keyDrawn_;  // what the editor drew for the last key
};

}  // namespace qx
