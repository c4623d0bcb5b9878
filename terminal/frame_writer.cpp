/*
 * Gathers text in a growing buffer and sends it in one write at flush. When the screen is
 * remembered, drawings are cut to the window as they are written, while the memory gets the text
 * uncut, so that a redraw can cut it afresh at a new width.
 */
#include "terminal/frame_writer.h"

#include <algorithm>

namespace qx {

namespace {

// A frame of the shows is a few kilobytes; this holds one without growing.
constexpr std::size_t kFirstRoom = 1 << 14;

}  // namespace

FrameWriter::FrameWriter(Output& output, bool remember)
    : output_(output), remember_(remember), columns_(remember ? output.columns() : 0), buffer_(kFirstRoom) {}

void FrameWriter::makeRoom(std::size_t more) { buffer_.resize(std::max(buffer_.size() * 2, pending_ + more)); }

void FrameWriter::startScreen(std::string_view scene) {
    if (remember_) columns_ = output_.columns();
    // What is already pending is still written, but flush remembers only what comes after this
    // offset.
    screenStart_ = pending_;
    scene_.assign(scene);
    newScreen_ = true;
}

bool FrameWriter::writeOut(std::string_view bytes) {
    if (error_ != 0) return false;
    if (bytes.empty()) return true;
    error_ = output_.writeAll(bytes);
    return error_ == 0;
}

bool FrameWriter::writeShown(std::string_view text, bool fromScreenStart) {
    if (!remember_ || !holdsDrawing(text)) return writeOut(text);
    return writeOut(cutDrawings(text, columns_, fromScreenStart ? 0 : memory_.cursorColumn()));
}

bool FrameWriter::flush() {
    std::string_view text(buffer_.data(), pending_);
    // Written before it is remembered: the cut starts from the memory's cursor column, which must
    // still be the one before this text.
    bool written = writeShown(text, false);
    if (written && remember_) {
        if (newScreen_)
            memory_.startScreen(scene_, text.substr(screenStart_));
        else
            memory_.append(text);
    }
    pending_ = 0;
    newScreen_ = false;
    screenStart_ = 0;
    return written;
}

bool FrameWriter::writeNow(std::string_view bytes) { return flush() && writeOut(bytes); }

bool FrameWriter::redraw() {
    if (!flush()) return false;
    if (remember_) columns_ = output_.columns();
    return writeShown(memory_.redraw(), true);
}

}  // namespace qx
