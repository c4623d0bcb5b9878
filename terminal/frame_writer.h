#pragma once
// An output buffer that holds everything written until the stream is flushed,
// then hands it to the file descriptor in one write. Flushes come before each
// delay, pause and read, so a whole frame reaches the terminal at once.
//
// The first failed write is kept: from then on nothing more is written, the
// flush fails (the stream goes bad) and `error` says why.

#include <streambuf>
#include <string_view>
#include <vector>

#include "terminal/screen_memory.h"

class FrameWriter : public std::streambuf {
public:
    // `screen`, when given, remembers what reaches the terminal for redraws.
    explicit FrameWriter(int fd, ScreenMemory* screen = nullptr);
    ~FrameWriter() override { sync(); }

    // What is written from here on starts a new screen, which `scene` sets up.
    void startScreen(std::string_view scene);

    // The errno of the first failed write; 0 while every write succeeded.
    int error() const { return error_; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    // Makes room for at least `count` more characters after what is held.
    void reserve(std::size_t count);
    bool writeOut(const char* text, std::size_t count);
    std::size_t held() const { return static_cast<std::size_t>(pptr() - pbase()); }

    int fd_;
    ScreenMemory* screen_;
    std::vector<char> buffer_;
    int error_ = 0;
    // Where the newest screen starts in the held text, and what sets it up.
    std::size_t screenStart_ = 0;
    std::string scene_;
    bool newScreen_ = false;
};
