#pragma once
// Standard input on a POSIX system, read into a buffer of its own so that a
// pause can take its key from what was typed ahead, before it asks the
// terminal. A read error (EIO when the terminal goes away) ends the input
// as the end of input does.

#include <cstddef>
#include <streambuf>
#include <string>
#include <vector>

#include "terminal/frame_writer.h"
#include "terminal/line_editor.h"

namespace qx {

class InputBuffer : public std::streambuf {
public:
    explicit InputBuffer(int fd);

    // Takes one whole key press. The rest of the line the last read stopped in
    // belongs to that read and is passed over; then the key comes from what
    // was typed ahead, or else from the terminal, read key by key.
    void takeKey();
    // Takes one whole key press as `takeKey` does (true), unless the window
    // changes its size first (false).
    bool takeKeyOrResize();

    // The row is now `width` columns wide: the line being edited, if any,
    // takes its room anew, so a redraw shows it as it will then stand.
    void fitEditedLine(std::size_t width);

    // From now on each line is typed into a line editor that draws through
    // `frames` on the terminal `screenFd`; for a terminal on both sides that
    // understands escapes.
    void editLines(int screenFd, FrameWriter& frames) {
        screenFd_ = screenFd;
        frames_ = &frames;
    }

protected:
    int_type underflow() override;

private:
    // Adds what the descriptor has, one byte at most when `oneByte`; false at
    // the end of input, on an error, when `timeoutMs` passed first, or, with
    // `resized` given, when the window changed its size first (which sets it).
    bool readMore(int timeoutMs, bool oneByte, bool* resized = nullptr);
    void moveUnreadToFront();
    void skipRestOfLine();
    // A whole key press, or with `resized` given, a change of the window's
    // size first (which sets it).
    void takeKey(bool* resized);
    // The next whole key, typed ahead or read from the terminal; false at the
    // end of input, and, with `resized` given, when the window changed its
    // size before the key began (which sets it).
    bool readKey(std::string& key, bool* resized = nullptr);
    // Has the user type a line in the editor and hands it over, line break
    // included; false when the input ended.
    bool editLine();
    // Puts `text` before what is still unread.
    void handOver(const std::string& text);

    int fd_;
    std::vector<char> buffer_;
    bool frontAtLineStart_ = true;  // whether the byte taken before the buffer's front ended a line
    int screenFd_ = -1;             // where the line editor draws; -1 without one
    FrameWriter* frames_ = nullptr;
    LineEditor* editor_ = nullptr;  // the line being edited, while there is one
    History history_;
};

}  // namespace qx
