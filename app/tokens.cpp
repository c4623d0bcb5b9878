/*
 * Cuts the typed bytes into characters, numbers and lines. The reads share bytes_ and at_: each
 * takes from at_ on and leaves the rest, so "+ 2 3" on one line serves three reads. readMore
 * discards the buffer, so it may run only once all of it is taken.
 */
#include "app/tokens.h"

#include <string_view>

namespace qx {

namespace {

// The blanks a stream skips before a number or a character.
// A space, or a tab, line feed, vertical tab, form feed or carriage return.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool Tokens::readMore() {
    at_ = 0;
    bytes_.clear();
    // ended_ is tested first, so typed_ is not read again after the end.
    ended_ = ended_ || !typed_.read(bytes_) || bytes_.empty();
    if (ended_) bytes_.clear();
    return !ended_;
}

bool Tokens::skipBlanks() {
    for (;;) {
        if (!available()) return false;
        while (at_ < bytes_.size() && isBlank(bytes_[at_])) ++at_;
        if (at_ < bytes_.size()) return true;
    }
}

bool Tokens::character(char& taken) {
    if (!skipBlanks()) return false;
    taken = bytes_[at_++];
    return true;
}

NumberRead Tokens::number() {
    if (!skipBlanks()) return {NumberRead::Status::EndOfInput, 0};
    NumberScan scan;
    // A number split between reads goes on: "12" then "3\n" gives 123.
    while (!scan.whole() && available()) {
        const char* from = bytes_.data() + at_;
        at_ += static_cast<std::size_t>(scan.take(from, bytes_.data() + bytes_.size()) - from);
    }
    return scan.result();
}

bool Tokens::line(std::string& kept, std::size_t most, bool& cut) {
    kept.clear();
    cut = false;
    if (!available()) return false;
    while (available()) {
        std::string_view rest = std::string_view(bytes_).substr(at_);
        std::size_t lineBreak = rest.find('\n');
        std::string_view part = rest.substr(0, lineBreak);
        // kept never exceeds most, so this cannot wrap below zero.
        std::size_t room = most - kept.size();
        kept.append(part.substr(0, room));
        cut = cut || part.size() > room;
        at_ += lineBreak == std::string_view::npos ? rest.size() : lineBreak + 1;
        if (lineBreak != std::string_view::npos) break;
    }
    // A last line with no break still counts as read.
    return true;
}

// Needed after a refused number: the scan takes nothing of "abc", so the next read would meet it
// again.
void Tokens::dropLine() {
    while (available()) {
        std::size_t lineBreak = bytes_.find('\n', at_);
        at_ = lineBreak == std::string::npos ? bytes_.size() : lineBreak + 1;
        if (lineBreak != std::string::npos) return;
    }
}

}  // namespace qx
