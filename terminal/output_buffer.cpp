#include "terminal/output_buffer.h"

#include <algorithm>

namespace qx {

namespace {

// A frame of the shows is a few kilobytes; this holds one without growing.
constexpr std::size_t kFirstRoom = 1 << 14;

}  // namespace

OutputBuffer::OutputBuffer(Output& output) : output_(output), bytes_(kFirstRoom) {}

void OutputBuffer::makeRoom(std::size_t more) { bytes_.resize(std::max(bytes_.size() * 2, pending_ + more)); }

void OutputBuffer::appendRare(std::string_view bytes) {
    if (bytes.empty()) return;
    makeRoom(bytes.size());
    std::memcpy(bytes_.data() + pending_, bytes.data(), bytes.size());
    pending_ += bytes.size();
}

bool OutputBuffer::flush() {
    if (error_ == 0 && pending_ > 0) error_ = output_.writeAll(std::string_view(bytes_.data(), pending_));
    flushed_ += pending_;
    pending_ = 0;
    return error_ == 0;
}

}  // namespace qx
