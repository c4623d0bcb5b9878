#include "posix/input_buffer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

#include "terminal/keys.h"
#include "posix/terminal_modes.h"

namespace {

// The bytes of one key arrive together: a short wait tells whether more
// belong to it; a lone Esc is told from a sequence by a longer one.
constexpr int kRestOfKeyMs = 100;
constexpr int kJoiningCharacterMs = 20;

}  // namespace

InputBuffer::InputBuffer(int fd) : fd_(fd) {
    setg(buffer_, buffer_, buffer_);
}

void InputBuffer::moveUnreadToFront() {
    if (gptr() == eback()) return;
    frontAtLineStart_ = gptr()[-1] == '\n';
    std::size_t unread = static_cast<std::size_t>(egptr() - gptr());
    std::memmove(buffer_, gptr(), unread);
    setg(buffer_, buffer_, buffer_ + unread);
}

bool InputBuffer::readMore(int timeoutMs, bool oneByte) {
    moveUnreadToFront();
    std::size_t room = sizeof buffer_ - static_cast<std::size_t>(egptr() - eback());
    if (room == 0) return false;
    for (;;) {
        if (!terminal::waitForInput(fd_, timeoutMs)) return false;
        ssize_t got = read(fd_, egptr(), oneByte ? 1 : room);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return false;  // the end, or an error such as EIO: both end the input
        setg(eback(), gptr(), egptr() + got);
        return true;
    }
}

InputBuffer::int_type InputBuffer::underflow() {
    if (gptr() == egptr()) {
        bool more = screenFd_ >= 0 ? editLine() : readMore(-1, false);
        if (!more) return traits_type::eof();
    }
    return traits_type::to_int_type(*gptr());
}

void InputBuffer::skipRestOfLine() {
    bool atLineStart = gptr() == eback() ? frontAtLineStart_ : gptr()[-1] == '\n';
    if (atLineStart) return;
    const char* lineEnd = static_cast<const char*>(std::memchr(gptr(), '\n', static_cast<std::size_t>(egptr() - gptr())));
    setg(eback(), lineEnd ? const_cast<char*>(lineEnd) + 1 : egptr(), egptr());
}

bool InputBuffer::readKey(std::string& key) {
    for (;;) {
        std::string_view typed(gptr(), static_cast<std::size_t>(egptr() - gptr()));
        KeyScan scan = scanKey(typed);
        int wait = typed.empty() ? -1 : scan.length > 0 && typed[0] != '\x1b' ? kJoiningCharacterMs : kRestOfKeyMs;
        if (!scan.complete && readMore(wait, true)) continue;
        if (typed.empty()) return false;  // the end of input
        std::size_t length = scan.length > 0 ? scan.length : typed.size();
        key.assign(gptr(), length);
        gbump(static_cast<int>(length));
        return true;
    }
}

void InputBuffer::takeKey() {
    skipRestOfLine();
    terminal::KeyMode keys;
    std::string key;
    readKey(key);
}

void InputBuffer::show(std::string_view drawn) const {
    terminal::writeAll(screenFd_, drawn.data(), drawn.size());  // a failure shows at the conversation's next write
}

bool InputBuffer::editLine() {
    terminal::KeyMode keys;
    std::size_t column = screen_ ? screen_->cursorColumn() : 0;
    std::size_t room = terminal::columns(screenFd_) > column ? terminal::columns(screenFd_) - column : 1;
    LineEditor editor(room, history_, sizeof buffer_ - 64);
    for (std::string key, drawn;;) {
        if (!readKey(key)) return false;
        LineEditor::Outcome outcome = editor.press(key, drawn);
        show(drawn);
        // After a stop and continue, the screen is drawn again with the line.
        if (screen_) screen_->setTail(editor.drawnFromStart());
        if (outcome == LineEditor::Outcome::Ended) return false;
        if (outcome == LineEditor::Outcome::Entered) break;
    }
    if (screen_) screen_->setTail({});
    show("\n");
    history_.add(editor.text());
    if (screen_) screen_->append(editor.text() + "\n");
    // The line and its break, then whatever was read past the last key.
    std::string line = editor.text() + "\n" + std::string(gptr(), egptr());
    line.resize(std::min(line.size(), sizeof buffer_));
    std::copy(line.begin(), line.end(), buffer_);
    frontAtLineStart_ = true;
    setg(buffer_, buffer_, buffer_ + line.size());
    return true;
}
