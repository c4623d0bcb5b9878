#include "terminal/frame_writer.h"

#include <cerrno>

namespace {

// A frame of the shows is a few kilobytes; this holds one without growing.
constexpr std::size_t kFirstRoom = 1 << 14;

}  // namespace

FrameWriter::FrameWriter(Output& output, bool remember) : output_(output), remember_(remember) {
    held_.reserve(kFirstRoom);
}

void FrameWriter::startScreen(std::string_view scene) {
    screenStart_ = held_.size();
    scene_.assign(scene);
    newScreen_ = true;
}

bool FrameWriter::writeOut(std::string_view bytes) {
    if (error_ != 0) return false;
    if (bytes.empty()) return true;
    error_ = output_.writeAll(bytes);
    return error_ == 0;
}

bool FrameWriter::flush() {
    bool written = writeOut(held_);
    if (written && remember_) {
        std::string_view text = held_;
        if (newScreen_)
            memory_.startScreen(scene_, text.substr(screenStart_));
        else
            memory_.append(text);
    }
    held_.clear();
    newScreen_ = false;
    screenStart_ = 0;
    return written;
}

bool FrameWriter::sendControl(std::string_view bytes) { return flush() && writeOut(bytes); }

bool FrameWriter::drawEditedLine(std::string_view drawing, std::string fromPrompt) {
    memory_.setTail(std::move(fromPrompt));
    return sendControl(drawing);
}
