#pragma once
// The one path from the program to the terminal. Text is held until it is
// flushed, then handed over in one write, so a whole frame or screen
// reaches the terminal at once. What reaches the screen is remembered, so
// the screen can be drawn again after the terminal was taken away.
//
// The first failed write is kept: from then on nothing more is written,
// every flush fails and `error` says why.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/screen_memory.h"

namespace qx {

// Where the bytes go: writes them all, or gives the errno value of the
// failure; 0 when all were written.
class Output {
public:
    virtual ~Output() = default;
    virtual int writeAll(std::string_view bytes) = 0;
};

class FrameWriter {
public:
    // `remember`: keep what is on the screen for redraws; for a terminal
    // that takes escape sequences.
    FrameWriter(Output& output, bool remember);

    // The screens write many short pieces: this is the one path they take.
    void append(std::string_view text) {
        if (buffer_.size() - held_ < text.size()) makeRoom(text.size());
        std::memcpy(buffer_.data() + held_, text.data(), text.size());
        held_ += text.size();
    }
    // How much is held, not yet written; what was appended since it held
    // `mark` bytes.
    std::size_t held() const { return held_; }
    std::string_view heldSince(std::size_t mark) const { return std::string_view(buffer_.data() + mark, held_ - mark); }
    // What is appended from here on starts a new screen, which `scene` sets
    // up (its colour, the clear, the cursor).
    void startScreen(std::string_view scene);
    // Writes what is held; false once a write has failed.
    bool flush();

    // Writes the bytes at once, after what is held, and does not remember
    // them: a change of mode, such as entering the alternate screen, or
    // what is drawn again.
    bool writeNow(std::string_view bytes);
    // Draws the screen again from what is remembered, after `before`.
    bool redraw(std::string_view before = {}) { return writeNow(std::string(before) + memory_.redraw()); }

    // The line being edited will be drawn so on a redraw: `fromPrompt` draws
    // it whole from the prompt.
    void rememberEditedLine(std::string fromPrompt) { memory_.setTail(std::move(fromPrompt)); }
    // The edited line was entered: it stays on the screen as drawn.
    void enterEditedLine() { memory_.keepTail(); }
    // The column the cursor stands in after what was flushed.
    std::size_t cursorColumn() const { return memory_.cursorColumn(); }

    // The errno of the first failed write; 0 while every write succeeded.
    int error() const { return error_; }

private:
    void makeRoom(std::size_t more);
    bool writeOut(std::string_view bytes);

    Output& output_;
    bool remember_;
    ScreenMemory memory_;
    std::vector<char> buffer_;
    std::size_t held_ = 0;  // the bytes at the front of the buffer, not yet written
    int error_ = 0;
    // Where the newest screen starts in the held text, and what sets it up.
    std::size_t screenStart_ = 0;
    std::string scene_;
    bool newScreen_ = false;
};

}  // namespace qx
