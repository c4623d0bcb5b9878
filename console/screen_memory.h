#pragma once
// What the terminal shows since the last clear: the bytes that set the scene
// at the clear (colour, cursor), then all written and echoed since. After the
// program was stopped and continued, writing it again redraws the screen.

#include <cstddef>
#include <string>
#include <string_view>

class ScreenMemory {
public:
    // A new screen begins: `scene` redraws an empty screen as it stood then.
    void startScreen(std::string_view scene, std::string_view text);
    // Text that reached the screen after what is held.
    void append(std::string_view text);
    // Everything to write for a redraw.
    std::string_view redraw() const { return held_; }

private:
    // A screen is a few kilobytes; past this the oldest lines are let go
    // rather than held without bound.
    static constexpr std::size_t kMostHeld = 1 << 16;

    std::string held_;
    std::size_t sceneLength_ = 0;
};
