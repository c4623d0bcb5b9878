#pragma once
// Turns keys into the lines the session reads. At a terminal whose lines
// the program edits, each line is typed into a line editor that stands
// where the last flush left the cursor, drawn through the frame writer key
// by key, and added to the history when entered; elsewhere the bytes come
// as they are. A change of the window's size, or a continue after a stop,
// draws the screen again, the line being edited fitted to its row.

#include <string>

#include "terminal/frame_writer.h"
#include "terminal/keyboard.h"
#include "terminal/line_editor.h"

namespace qx {

class LineReader {
public:
    // `editing`: the program edits the lines; else they come as typed.
    LineReader(Keyboard& keyboard, FrameWriter& frames, bool editing);

    // The next line, with its line break; the last one may come without,
    // and a long one unedited in pieces. False at the end of the input
    // (Ctrl-D on an empty line, or the keyboard went away).
    bool read(std::string& text);

private:
    bool edit(std::string& line);
    // The window changed or the terminal came back: the line being edited,
    // if any, takes the row's width as it now is, and the screen is drawn
    // again with it as it then stands.
    void drawAgain(LineEditor* editor);
    std::size_t rowWidth();

    Keyboard& keyboard_;
    FrameWriter& frames_;
    bool editing_;
    History history_;
};

}  // namespace qx
