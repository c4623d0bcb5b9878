#pragma once
// What the session reads: a stream buffer over the keyboard. At a terminal
// each line is typed into the line editor, which draws it, and handed over
// once entered; otherwise the bytes come as they are (a pipe, a file, or a
// terminal that edits its own lines). So a read of the session's stream
// may edit and draw a whole line before it returns.

#include <streambuf>
#include <string>

#include "posix/key_reader.h"
#include "terminal/line_reader.h"

namespace qx::posix {

class TypedInput : public std::streambuf {
public:
    // `lines`: the line reader each line is typed into; none for bytes as
    // they come.
    TypedInput(KeyReader& keys, LineReader* lines);

    // Waits for one whole key press. The rest of the line the last read
    // stopped in belongs to that read and is passed over; then the key comes
    // from what was typed ahead, or else from the keyboard.
    KeyReader::Got waitForKey(OnResize onResize);

protected:
    int_type underflow() override;

private:
    void passOverRestOfLine();

    KeyReader& keys_;
    LineReader* lines_;
    std::string read_;                // what the session reads now: a line, or bytes as they came
    bool afterLineEnd_ = true;        // whether what was read before read_ ended a line
};

}  // namespace qx::posix
