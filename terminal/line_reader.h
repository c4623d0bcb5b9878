#pragma once
// Turns keys into lines: each line is typed into a line editor that stands
// where the last flush left the cursor, drawn through the frame writer key
// by key, and kept in the history when entered.

#include <cstddef>
#include <functional>
#include <string>

#include "terminal/frame_writer.h"
#include "terminal/line_editor.h"

namespace qx {

// Where the keys come from: one whole key at a time, as a terminal sends it.
class KeySource {
public:
    virtual ~KeySource() = default;
    // The next key; false at the end of input.
    virtual bool nextKey(std::string& key) = 0;
};

class LineReader {
public:
    // `rowWidth` tells the terminal's width when a line starts, and after it
    // changed.
    LineReader(KeySource& keys, FrameWriter& frames, std::function<std::size_t()> rowWidth);

    enum class Result { Entered, Ended };
    // Has the user type a line; `line` gets it, without its line break, once
    // entered. Ended: the input ended first (Ctrl-D on an empty line, or
    // the keyboard went away).
    Result readLine(std::string& line);

    // Comes before every redraw of the screen: the line being edited, if
    // any, takes the row's width as it now is, and the redraw shows it as
    // it then stands.
    void fitToRow();

private:
    KeySource& keys_;
    FrameWriter& frames_;
    std::function<std::size_t()> rowWidth_;
    History history_;
    LineEditor* editing_ = nullptr;  // while a line is being read
};

}  // namespace qx
