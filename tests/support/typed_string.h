#pragma once
// Typing from a string, for the session and its reads in tests: handed
// over a line at a time, as a terminal's reads give it, or in pieces of at
// most a few bytes, as a pipe may cut it anywhere.

#include <cstddef>
#include <string>
#include <string_view>

#include "console/platform.h"

namespace qx {

class TypedString : public TypedText {
public:
    static constexpr std::size_t kLines = std::string::npos;

    explicit TypedString(std::string text, std::size_t piece = kLines) : text_(std::move(text)), piece_(piece) {}

    bool read(std::string& text) override {
        std::string_view rest = std::string_view(text_).substr(at_);
        if (rest.empty()) return false;
        std::size_t lineBreak = rest.find('\n');
        std::size_t length = lineBreak == std::string_view::npos ? rest.size() : lineBreak + 1;
        text.assign(rest.substr(0, std::min(length, piece_)));
        at_ += text.size();
        ++reads_;
        return true;
    }

    // What no read has handed over yet.
    std::string_view unread() const { return std::string_view(text_).substr(at_); }
    int reads() const { return reads_; }

private:
    std::string text_;
    std::size_t piece_;
    std::size_t at_ = 0;
    int reads_ = 0;
};

}  // namespace qx
