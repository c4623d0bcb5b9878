#include "terminal/frame_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

long writeSome(int fd, const char* text, std::size_t count) {
#ifdef _WIN32
    return _write(fd, text, static_cast<unsigned>(count));
#else
    return ::write(fd, text, count);
#endif
}

}  // namespace

FrameWriter::FrameWriter(int fd, ScreenMemory* screen) : fd_(fd), screen_(screen), buffer_(1 << 14) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

void FrameWriter::startScreen(std::string_view scene) {
    screenStart_ = held();
    scene_.assign(scene);
    newScreen_ = true;
}

void FrameWriter::reserve(std::size_t count) {
    std::size_t kept = held();
    if (buffer_.size() - kept >= count) return;
    buffer_.resize(std::max(buffer_.size() * 2, kept + count));
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    pbump(static_cast<int>(kept));
}

FrameWriter::int_type FrameWriter::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    if (error_ != 0) return traits_type::eof();
    reserve(1);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

std::streamsize FrameWriter::xsputn(const char* text, std::streamsize count) {
    std::size_t size = static_cast<std::size_t>(count);
    if (epptr() - pptr() < count) {
        if (error_ != 0) return 0;
        reserve(size);
    }
    std::memcpy(pptr(), text, size);
    pbump(static_cast<int>(size));
    return count;
}

int FrameWriter::sync() {
    const char* start = pbase();
    std::size_t size = held();
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    if (error_ != 0) return -1;
    if (size == 0) return 0;
    if (!writeOut(start, size)) return -1;
    if (screen_ && newScreen_)
        screen_->startScreen(scene_, std::string_view(start + screenStart_, size - screenStart_));
    else if (screen_)
        screen_->append(std::string_view(start, size));
    newScreen_ = false;
    return 0;
}

bool FrameWriter::writeOut(const char* text, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        long written = writeSome(fd_, text + done, count - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error_ = written < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}
