#pragma once
// The console on a terminal that understands ANSI escape sequences. What it
// shows is kept as the screen's state and laid out at the window's size
// at each flush: colours, clears and the cursor as escape sequences among
// the text. With a plain style (a pipe, a file, a terminal that takes no
// escapes) the text goes out as it is and nothing is kept. Its pauses and
// delays wait on the keyboard, and draw the screen again when the window
// changes its size or the terminal comes back after a stop.
//
// The line reader edits a line on its screen: the console hands it the
// room after what was written, and keeps the line being edited as part of
// the screen, drawn again with it.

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
    // While a line is edited, the screen is drawn again with it, fitted to
    // its row; null when it is done.
    void setEditedLine(LineEditor* editor) { edited_ = editor; }
    // What the editor draws as a key changes the line, written at once.
    void drawNow(std::string_view drawn);
    // The line as the editor last showed it stays on the screen.
    void keepTypedLine(std::string_view shown);
    // After a wait that a resize or a resume ended: the window's size is
    // asked again, and the whole screen drawn again.
    void drawAgain(Waited why);

protected:
    void waitForKey() override;

private:
    // Waits for a whole key press (true), or a change of the window's size
    // when `resizeEnds`; draws the screen again after a resize that does not
    // end the wait, and after a stop.
    bool waitForKeyPress(bool resizeEnds);
    // The window's size for laying out the screen: everything fits when the
    // terminal does not say.
    WindowSize layoutSize() const;
    // The width of a row for the line editor: 80 columns when the terminal
    // does not say.
    std::size_t rowWidth() const;
    // Lays out what was written and not yet shown, into the buffer.
    void showWritten();
    // What the screen wrote into drawn_, on into the buffer.
    void passDrawn();

    OutputBuffer buffer_;
    Output& output_;
    OutputStyle style_;
    Keyboard& keyboard_;
    Screen screen_;
    std::optional<WindowSize> window_;
    std::optional<Colour> colour_;  // none set yet
    Fit fit_;
    bool cursorHidden_ = false;
    LineEditor* edited_ = nullptr;
    std::string drawn_;  // what a layout writes, on its way to the buffer
};

}  // namespace qx
