#pragma once
// The bytes on their way out, and where they go. The screen and the line
// editor append to them in many short pieces, and each flush writes them
// in one write, so a whole frame or screen reaches the terminal at once,
// copied once on its way. The first failed write is kept: from then on nothing more is
// written, every flush fails and `error` says why.

#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace qx {

// Where the program's bytes go: a terminal, a console, a pipe or a file.
class Output {
public:
    virtual ~Output() = default;
    // Writes all of the bytes; gives 0, or the errno value of the write that
    // failed.
    virtual int writeAll(std::string_view bytes) = 0;
    // The size of the window the bytes show in, when there is one and it says.
    virtual std::optional<WindowSize> windowSize() { return std::nullopt; }
};

class OutputBuffer {
public:
    explicit OutputBuffer(Output& output);

    void append(std::string_view bytes) {
        // One test for both rare pieces: an empty one (its data may be null,
        // which memcpy may not be given) and one that needs more room.
        if (bytes.size() - 1 >= bytes_.size() - pending_) return appendRare(bytes);
        std::memcpy(bytes_.data() + pending_, bytes.data(), bytes.size());
        pending_ += bytes.size();
    }
    void append(std::size_t count, char byte) {
        if (bytes_.size() - pending_ < count) makeRoom(count);
        std::memset(bytes_.data() + pending_, byte, count);
        pending_ += count;
    }
    OutputBuffer& operator+=(std::string_view bytes) {
        append(bytes);
        return *this;
    }
    OutputBuffer& operator+=(char byte) {
        append(1, byte);
        return *this;
    }
    // What was appended and is not written yet.
    std::string_view pending() const { return std::string_view(bytes_.data(), pending_); }
    // How many bytes were ever appended, written or not: whether a piece of
    // code appended anything, even where a flush came between.
    std::size_t appended() const { return flushed_ + pending_; }

    // Writes what was appended; false once a write has failed.
    bool flush();
    // The errno value of the first failed write; 0 while every write succeeded.
    int error() const { return error_; }

private:
    void makeRoom(std::size_t more);
    void appendRare(std::string_view bytes);

    Output& output_;
    std::vector<char> bytes_;
    std::size_t pending_ = 0;  // the bytes at the front, not yet written
    std::size_t flushed_ = 0;  // the bytes flushed so far, written or dropped
    int error_ = 0;
};

}  // namespace qx
