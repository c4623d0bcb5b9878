#include "console/frame_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// A frame is a few kilobytes; text beyond this (a name of megabytes, say)
// goes out on its own rather than growing the buffer without end.
constexpr std::size_t kLargestHeld = 1 << 20;

}  // namespace

FrameWriter::FrameWriter(int fd) : fd_(fd), buffer_(1 << 14) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

void FrameWriter::reserve(std::size_t count) {
    std::size_t held = static_cast<std::size_t>(pptr() - pbase());
    if (buffer_.size() - held >= count) return;
    buffer_.resize(std::max(buffer_.size() * 2, held + count));
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    pbump(static_cast<int>(held));
}

FrameWriter::int_type FrameWriter::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    reserve(1);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

std::streamsize FrameWriter::xsputn(const char* text, std::streamsize count) {
    std::size_t size = static_cast<std::size_t>(count);
    if (epptr() - pptr() >= count) {  // the common case: room to spare
        std::memcpy(pptr(), text, size);
        pbump(static_cast<int>(size));
        return count;
    }
    if (static_cast<std::size_t>(pptr() - pbase()) + size > kLargestHeld) sync();
    if (size > kLargestHeld) {
        writeOut(text, size);
        return count;
    }
    reserve(size);
    std::memcpy(pptr(), text, size);
    pbump(static_cast<int>(size));
    return count;
}

int FrameWriter::sync() {
    writeOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return 0;
}

void FrameWriter::writeOut(const char* text, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        ssize_t written = write(fd_, text + done, count - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // a failed write drops the text; the run goes on
        done += static_cast<std::size_t>(written);
    }
}
