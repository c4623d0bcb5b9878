#pragma once
// The program's path to the terminal for everything it shows. Text is
// buffered until it is flushed, then written in one write, so a whole frame
// or screen reaches the terminal at once. What reaches the screen is
// remembered, so the screen can be drawn again after a resize or a stop.
// (The terminal's modes, and the alternate screen the run shows in, are
// changed and put back by the terminal's owner on the system, directly:
// it must also do so from a signal handler.)
//
// The first failed write is remembered: from then on nothing more is
// written, every flush fails and `error` says why.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/drawing_cut.h"
#include "terminal/screen_memory.h"

namespace qx {

// Where the bytes go: writes them all, or gives the errno value of the
// failure; 0 when all were written.
class Output {
public:
    virtual ~Output() = default;
    virtual int writeAll(std::string_view bytes) = 0;
    // The width of the window the bytes show in; 0 when there is none, or
    // it does not say.
    virtual std::size_t columns() { return 0; }
};

class FrameWriter {
public:
    // `remember`: keep what is on the screen for redraws; for a terminal
    // that takes escape sequences.
    FrameWriter(Output& output, bool remember);

    // The screens write many short pieces: this is the one path they take.
    void append(std::string_view text) {
        if (buffer_.size() - pending_ < text.size()) makeRoom(text.size());
        std::memcpy(buffer_.data() + pending_, text.data(), text.size());
        pending_ += text.size();
    }
    // How many bytes are buffered, not yet written; what was appended since
    // `mark` of them were.
    std::size_t pending() const { return pending_; }
    std::string_view pendingSince(std::size_t mark) const {
        return std::string_view(buffer_.data() + mark, pending_ - mark);
    }
    // What is appended from here on starts a new screen, which `scene` sets
    // up (its colour, the clear, the cursor). The window's width is asked
    // afresh for it.
    void startScreen(std::string_view scene);
    // What is appended between these is a drawing: on a terminal, each of
    // its rows is cut at the window's right edge as it is written.
    void startDrawing() {
        if (remember_) append(std::string_view(&kDrawingStarts, 1));
    }
    void endDrawing() {
        if (remember_) append(std::string_view(&kDrawingEnds, 1));
    }
    // Writes what is buffered; false once a write has failed.
    bool flush();

    // Writes the bytes at once, after what is buffered, and does not
    // remember them: what the line editor draws, or the screen drawn again.
    bool writeNow(std::string_view bytes);
    // Draws the screen again from what is remembered, at the window's
    // width as it now is.
    bool redraw();

    // The line being edited will be drawn so on a redraw: `fromPrompt` draws
    // it whole from the prompt.
    void rememberEditedLine(std::string fromPrompt) { memory_.setTail(std::move(fromPrompt)); }
    // The line is no longer edited: it stays on the screen as drawn.
    void editedLineDone() { memory_.tailStays(); }
    // The column the cursor stands in after what was flushed.
    std::size_t cursorColumn() const { return memory_.cursorColumn(); }

    // The errno of the first failed write; 0 while every write succeeded.
    int error() const { return error_; }

private:
    void makeRoom(std::size_t more);
    bool writeOut(std::string_view bytes);
    // Writes text that may hold drawings, cut to the window; it starts
    // where the remembered screen ends, or at a screen's start.
    bool writeShown(std::string_view text, bool fromScreenStart);

    Output& output_;
    bool remember_;
    std::size_t columns_;  // the window's width for this screen; 0 when not known
    ScreenMemory memory_;
    std::vector<char> buffer_;
    std::size_t pending_ = 0;  // the bytes at the front of the buffer, not yet written
    int error_ = 0;
    // Where the newest screen starts in the buffered text, and what sets it up.
    std::size_t screenStart_ = 0;
    std::string scene_;
    bool newScreen_ = false;
};

}  // namespace qx
