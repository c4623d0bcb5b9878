#pragma once
// What the terminal shows since the last clear: the bytes that set the scene
// at the clear (colour, cursor), then all written since, and the line being
// edited. Writing it again redraws the screen.

#include <cstddef>
#include <string>
#include <string_view>

namespace qx {

class ScreenMemory {
public:
    // A new screen begins: `scene` redraws an empty screen as it stood then.
    void startScreen(std::string_view scene, std::string_view text);
    // Text that reached the screen after what is remembered.
    void append(std::string_view text);
    // What follows the screen's text on a redraw: the line being edited.
    void setTail(std::string tail) { tail_ = std::move(tail); }
    // The line being edited stays on the screen as it was last drawn.
    void tailStays() {
        append(tail_);
        tail_.clear();
    }
    // Everything to write for a redraw.
    std::string redraw() const { return text_ + tail_; }
    // The column the cursor stands in after the screen's text.
    std::size_t cursorColumn() const;

private:
    // A screen is a few kilobytes; past this the oldest lines are let go
    // rather than remembered without bound.
    static constexpr std::size_t kMostRemembered = 1 << 16;

    std::string text_;  // the scene, then what was written since
    std::string tail_;
    std::size_t sceneLength_ = 0;
};

}  // namespace qx
