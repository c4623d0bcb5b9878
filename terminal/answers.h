#pragma once
// The terminal's answers to the requests the program writes (see
// escapes.h), as they come on the input among the keys: a cursor position
// report, ESC [ row ; column R, and the device attributes, ESC [ ? ... c.
// A position report is spelled as some terminals spell Shift-F3
// (ESC [ 1 ; 2 R): only the reader knows, by whether an answer is awaited,
// which it is. An answer is short; one that runs on or holds numbers no
// window has is malformed, taken whole and of no use.

#include <cstddef>
#include <string_view>

namespace qx {

struct AnswerScan {
    enum class Kind {
        None,        // the bytes start no answer: a key, or typing
        Unfinished,  // the start of an answer: more bytes are needed to tell
        Position,
        Attributes,
        Malformed,   // looked like an answer and was none: `length` bytes to drop
    };
    Kind kind = Kind::None;
    std::size_t length = 0;
    unsigned row = 0, column = 0;  // of a position, from 1
};

AnswerScan scanAnswer(std::string_view bytes);

}  // namespace qx
