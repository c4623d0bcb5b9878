#pragma once
// What the session reads, token by token: the next character, the next
// number or the rest of a line, each taken from the bytes typed and the
// rest of the line kept for the next read. A line is asked for only when
// what was kept runs out, so what is typed after it waits with the
// keyboard for whatever reads next (a pause, say).

#include <cstddef>
#include <string>

#include "calculator/number_reader.h"
#include "console/platform.h"

namespace qx {

class Tokens {
public:
    explicit Tokens(TypedText& typed) : typed_(typed) {}

    // Skips blanks and line breaks, then takes one character; false when
    // the input ends first.
    bool character(char& taken);
    // Skips blanks and line breaks, then takes one number, as much of the
    // line as is one; EndOfInput when the input ends first.
    NumberRead number();
    // Takes the rest of the line and its break, keeping at most `most`
    // bytes of it in `kept`; `cut` says whether some were dropped. False
    // when the input ends before the line begins.
    bool line(std::string& kept, std::size_t most, bool& cut);
    // Drops the rest of the line and its break.
    void dropLine();

private:
    // Whether a byte is at hand, reading more when all were taken; once
    // the input ends, never again.
    bool available() { return at_ < bytes_.size() || readMore(); }
    bool readMore();
    bool skipBlanks();

    TypedText& typed_;
    std::string bytes_;  // what was read last, from at_ on not yet taken
    std::size_t at_ = 0;
    bool ended_ = false;
};

}  // namespace qx
