#pragma once
// An output buffer that holds everything written until the stream is flushed,
// then hands it to the file descriptor in one write. Flushes come before each
// delay, pause and read, so a whole frame reaches the terminal at once.

#include <streambuf>
#include <vector>

class FrameWriter : public std::streambuf {
public:
    explicit FrameWriter(int fd);
    ~FrameWriter() override { sync(); }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    // Makes room for at least `count` more characters after what is held.
    void reserve(std::size_t count);
    void writeOut(const char* text, std::size_t count);

    int fd_;
    std::vector<char> buffer_;
};
