/*
 * Fills a stream's get area in one of two ways: with blocks read from the descriptor, or, once
 * editLines has been called, with whole lines typed into a LineEditor. Keys for pauses and for the
 * editor are cut from that same area, so bytes typed ahead keep their order whoever asks next.
 * Before each read the unread bytes move to the buffer's front, and frontAtLineStart_ keeps the
 * one fact about the taken bytes that the move would lose.
 */
#include "posix/input_buffer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

#include "posix/terminal_modes.h"
#include "terminal/keys.h"

namespace qx {

namespace {

// What one read asks the descriptor for: a screenful of typing, or a long
// piped line in pieces, so memory stays bounded whatever comes.
constexpr std::size_t kReadSize = 4096;

// The bytes of one key arrive together: a short wait tells whether more
// belong to it; a lone Esc is told from a sequence by a longer one.
constexpr int kRestOfKeyMs = 100;
constexpr int kJoiningCharacterMs = 20;

}  // namespace

InputBuffer::InputBuffer(int fd) : fd_(fd), buffer_(kReadSize) {
    setg(buffer_.data(), buffer_.data(), buffer_.data());
}

void InputBuffer::moveUnreadToFront() {
    // With nothing taken since the last move there is no byte before gptr() to look at, and
    // frontAtLineStart_ still holds.
    if (gptr() == eback()) return;
    frontAtLineStart_ = gptr()[-1] == '\n';
    std::size_t unread = static_cast<std::size_t>(egptr() - gptr());
    std::memmove(buffer_.data(), gptr(), unread);
    setg(buffer_.data(), buffer_.data(), buffer_.data() + unread);
}

bool InputBuffer::readMore(int timeoutMs, bool oneByte, bool* resized) {
    moveUnreadToFront();
    std::size_t room = buffer_.size() - static_cast<std::size_t>(egptr() - eback());
    // A full buffer gives false just as the end does; readKey then takes the bytes it has as the
    // key.
    if (room == 0) return false;
    for (;;) {
        posix::Waited waited = posix::waitFor(fd_, timeoutMs, resized != nullptr);
        if (waited == posix::Waited::Resized) *resized = true;
        if (waited != posix::Waited::Input) return false;
        ssize_t got = read(fd_, egptr(), oneByte ? 1 : room);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return false;  // the end, or an error such as EIO: both end the input
        setg(eback(), gptr(), egptr() + got);
        return true;
    }
}

InputBuffer::int_type InputBuffer::underflow() {
    if (gptr() == egptr()) {
        bool more = frames_ ? editLine() : readMore(-1, false);
        if (!more) return traits_type::eof();
    }
    return traits_type::to_int_type(*gptr());
}

// With "12 x\nq" buffered and "12" already read, this drops " x\n" and leaves "q" as the key.
// Without a line break in the buffer, all that is buffered goes.
void InputBuffer::skipRestOfLine() {
    bool atLineStart = gptr() == eback() ? frontAtLineStart_ : gptr()[-1] == '\n';
    if (atLineStart) return;
    const char* lineEnd = static_cast<const char*>(std::memchr(gptr(), '\n', static_cast<std::size_t>(egptr() - gptr())));
    setg(eback(), lineEnd ? const_cast<char*>(lineEnd) + 1 : egptr(), egptr());
}

bool InputBuffer::readKey(std::string& key, bool* resized) {
    for (;;) {
        std::string_view typed(gptr(), static_cast<std::size_t>(egptr() - gptr()));
        KeyScan scan = scanKey(typed);
        // Waits for ever for a first byte, briefly for what may join a character already whole,
        // and longer after Esc or a character cut short.
        int wait = typed.empty() ? -1 : scan.length > 0 && typed[0] != '\x1b' ? kJoiningCharacterMs : kRestOfKeyMs;
        if (!scan.complete && readMore(wait, true, typed.empty() ? resized : nullptr)) continue;
        if (resized && *resized) return false;
        if (typed.empty()) return false;  // the end of input
        std::size_t length = scan.length > 0 ? scan.length : typed.size();
        // Taken from gptr() and not from `typed`, because a readMore that gave false may still
        // have moved the bytes.
        key.assign(gptr(), length);
        gbump(static_cast<int>(length));
        return true;
    }
}

void InputBuffer::takeKey() { takeKey(nullptr); }

// The end of input also gives true, since only a resize sets the flag.
bool InputBuffer::takeKeyOrResize() {
    bool resized = false;
    takeKey(&resized);
    return !resized;
}

void InputBuffer::takeKey(bool* resized) {
    skipRestOfLine();
    posix::KeyMode keys;
    std::string key;
    readKey(key, resized);
}

void InputBuffer::fitEditedLine(std::size_t width) {
    if (!editor_) return;
    editor_->resize(width);
    frames_->drawEditedLine({}, editor_->drawnFromPrompt());
}

void InputBuffer::handOver(const std::string& text) {
    // Copied out first: the resize may move the buffer, and the new text is written over its
    // front.
    std::string unread(gptr(), egptr());
    std::size_t needed = text.size() + unread.size();
    if (buffer_.size() < needed) buffer_.resize(needed);
    std::copy(text.begin(), text.end(), buffer_.begin());
    std::copy(unread.begin(), unread.end(), buffer_.begin() + static_cast<long>(text.size()));
    // The text begins a new line; were this false, a pause before any of it is read would skip
    // that line.
    frontAtLineStart_ = true;
    setg(buffer_.data(), buffer_.data(), buffer_.data() + needed);
}

bool InputBuffer::editLine() {
    posix::KeyMode keys;
    LineEditor editor(frames_->cursorColumn(), posix::columns(screenFd_), history_);
    editor_ = &editor;
    // Clears editor_ on every way out, so fitEditedLine cannot reach an editor that is gone.
    struct NoLongerEdited {
        LineEditor*& editor;
        ~NoLongerEdited() { editor = nullptr; }
    } noLongerEdited{editor_};
    for (std::string key, drawn;;) {
        // When the input ends in mid-line, what was typed so far is not handed over.
        if (!readKey(key)) return false;
        LineEditor::Outcome outcome = editor.press(decodeKey(key), key, drawn);
        // A failed write shows at the session's next flush.
        frames_->drawEditedLine(drawn, editor.drawnFromPrompt());
        if (outcome == LineEditor::Outcome::Ended) return false;
        if (outcome == LineEditor::Outcome::Entered) break;
    }
    frames_->enterEditedLine();
    frames_->append("\n");
    frames_->flush();
    history_.add(editor.text());
    handOver(editor.text() + "\n");
    return true;
}

}  // namespace qx
