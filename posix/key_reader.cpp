#include "posix/key_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "terminal/keys.h"

namespace qx::posix {
namespace {

// The most typed ahead that is held: a screenful of typing. A key that is
// not whole by then (a string a terminal never ends) is taken as it is.
constexpr std::size_t kMostHeld = 4096;

// The bytes of one key arrive together: a short wait tells whether more
// belong to it; a lone Esc is told from a sequence by a longer one.
constexpr int kRestOfKeyMs = 100;
constexpr int kJoiningCharacterMs = 20;

// How long to wait for the key's next byte, given what came of it so far.
int waitForRestOfKey(std::string_view typed, const KeyScan& scan) {
    if (typed.empty()) return -1;  // nothing yet: as long as it takes
    bool escape = typed[0] == '\x1b';
    return !escape && scan.length > 0 ? kJoiningCharacterMs : kRestOfKeyMs;
}

}  // namespace

KeyReader::More KeyReader::readMore(int timeoutMs, OnResize onResize, std::size_t most) {
    std::size_t held = typed_.size() - taken_;
    if (held >= kMostHeld) return More::Full;
    typed_.erase(0, taken_);
    taken_ = 0;
    for (;;) {
        Waited waited = waitFor(fd_, timeoutMs, onResize);
        if (waited == Waited::Resized) return More::Resized;
        if (waited == Waited::TimedOut) return More::TimedOut;
        char chunk[kMostHeld];
        ssize_t got = read(fd_, chunk, std::min(most, kMostHeld - held));
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return More::EndOfInput;  // the end, or an error such as EIO
        typed_.append(chunk, static_cast<std::size_t>(got));
        return More::Read;
    }
}

void KeyReader::take(std::size_t bytes) {
    taken_ += bytes;
    if (taken_ == typed_.size()) {
        typed_.clear();
        taken_ = 0;
    }
}

KeyReader::Got KeyReader::readKey(std::string& key, OnResize onResize) {
    for (;;) {
        std::string_view typed = unread();
        KeyScan scan = scanKey(typed);
        if (!scan.complete) {
            // A byte at a time: what the run never asks for stays with the
            // terminal, for whoever reads it next (the shell, after the end).
            More more = readMore(waitForRestOfKey(typed, scan), typed.empty() ? onResize : OnResize::Redraw, 1);
            if (more == More::Read) continue;
            if (more == More::Resized) return Got::Resized;
        }
        typed = unread();
        if (typed.empty()) return Got::EndOfInput;
        std::size_t length = scan.length > 0 ? scan.length : typed.size();
        key.assign(typed.substr(0, length));
        take(length);
        return Got::Key;
    }
}

std::size_t KeyReader::readBytes(char* into, std::size_t most) {
    if (unread().empty() && readMore(-1, OnResize::Redraw, kMostHeld) != More::Read) return 0;
    std::size_t given = std::min(most, unread().size());
    std::memcpy(into, unread().data(), given);
    take(given);
    return given;
}

void KeyReader::giveBack(std::string_view bytes) {
    typed_.replace(0, taken_, bytes);
    taken_ = 0;
}

}  // namespace qx::posix
