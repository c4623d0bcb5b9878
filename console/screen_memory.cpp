#include "console/screen_memory.h"

#include <algorithm>

void ScreenMemory::startScreen(std::string_view scene, std::string_view text) {
    held_.assign(scene);
    sceneLength_ = scene.size();
    append(text);
}

void ScreenMemory::append(std::string_view text) {
    // Lines are let go whole, so no escape sequence is ever cut in two.
    constexpr std::size_t kHalf = kMostHeld / 2;
    if (text.size() > kHalf) {  // only its last lines can still be on the screen
        std::size_t start = text.find('\n', text.size() - kHalf);
        text = start == std::string_view::npos ? std::string_view() : text.substr(start + 1);
    }
    if (held_.size() + text.size() > kMostHeld) {
        std::size_t cut = held_.find('\n', std::max(sceneLength_, held_.size() - kHalf));
        held_.erase(sceneLength_, (cut == std::string::npos ? held_.size() : cut + 1) - sceneLength_);
    }
    held_.append(text);
}
