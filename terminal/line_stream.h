#pragma once
// What the session reads: a stream buffer over the line reader, one of its
// reads at a time. So a read of the session's stream may edit and draw a
// whole line before it returns, and what is typed after that line waits
// with the keyboard for whatever reads next (a pause, say).

#include <streambuf>
#include <string>

#include "terminal/line_reader.h"

namespace qx {

class LineStream : public std::streambuf {
public:
    explicit LineStream(LineReader& lines) : lines_(lines) {}

protected:
    int_type underflow() override {
        if (gptr() != egptr()) return traits_type::to_int_type(*gptr());
        if (!lines_.read(line_)) line_.clear();
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return line_.empty() ? traits_type::eof() : traits_type::to_int_type(*gptr());
    }

private:
    LineReader& lines_;
    std::string line_;  // the line the session reads now
};

}  // namespace qx
