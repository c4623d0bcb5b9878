#include "posix/typed_input.h"

#include <cstring>

namespace qx::posix {
namespace {

// What one read of bytes as they come takes at most: a long piped line
// comes in pieces, so memory stays bounded whatever comes.
constexpr std::size_t kMostBytes = 4096;

}  // namespace

TypedInput::TypedInput(KeyReader& keys, LineReader* lines) : keys_(keys), lines_(lines) {
    read_.reserve(kMostBytes);
    setg(read_.data(), read_.data(), read_.data());
}

TypedInput::int_type TypedInput::underflow() {
    if (gptr() != egptr()) return traits_type::to_int_type(*gptr());
    afterLineEnd_ = read_.empty() ? afterLineEnd_ : read_.back() == '\n';
    if (lines_) {
        if (lines_->readLine(read_) == LineReader::Result::Ended) read_.clear();
        else read_ += '\n';
    } else {
        read_.resize(kMostBytes);
        read_.resize(keys_.readBytes(read_.data(), read_.size()));
    }
    setg(read_.data(), read_.data(), read_.data() + read_.size());
    return read_.empty() ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

void TypedInput::passOverRestOfLine() {
    bool atLineStart = gptr() == eback() ? afterLineEnd_ : gptr()[-1] == '\n';
    if (atLineStart) return;
    const void* lineEnd = std::memchr(gptr(), '\n', static_cast<std::size_t>(egptr() - gptr()));
    setg(eback(), lineEnd ? static_cast<char*>(const_cast<void*>(lineEnd)) + 1 : egptr(), egptr());
}

KeyReader::Got TypedInput::waitForKey(OnResize onResize) {
    passOverRestOfLine();
    // What is left was typed ahead: the key comes from it first.
    keys_.giveBack(std::string_view(gptr(), static_cast<std::size_t>(egptr() - gptr())));
    afterLineEnd_ = true;
    read_.clear();
    setg(read_.data(), read_.data(), read_.data());
    std::string key;
    return keys_.readKey(key, onResize);
}

}  // namespace qx::posix
