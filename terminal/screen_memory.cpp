#include "terminal/screen_memory.h"

#include <algorithm>

#include "terminal/escapes.h"
#include "text/width.h"

namespace qx {

void ScreenMemory::startScreen(std::string_view scene, std::string_view text) {
    text_.assign(scene);
    tail_.clear();
    sceneLength_ = scene.size();
    append(text);
}

void ScreenMemory::append(std::string_view text) {
    // Lines are let go whole, so no escape sequence is ever cut in two.
    constexpr std::size_t kHalf = kMostRemembered / 2;
    if (text.size() > kHalf) {  // only its last lines can still be on the screen
        std::size_t start = text.find('\n', text.size() - kHalf);
        text = start == std::string_view::npos ? std::string_view() : text.substr(start + 1);
    }
    if (text_.size() + text.size() > kMostRemembered) {
        std::size_t cut = text_.find('\n', std::max(sceneLength_, text_.size() - kHalf));
        text_.erase(sceneLength_, (cut == std::string::npos ? text_.size() : cut + 1) - sceneLength_);
    }
    text_.append(text);
}

std::size_t ScreenMemory::cursorColumn() const {
    std::size_t lineStart = text_.rfind('\n');
    std::string_view line = std::string_view(text_).substr(lineStart == std::string::npos ? sceneLength_ : lineStart + 1);
    std::size_t column = 0;
    for (std::size_t at = 0; at < line.size();) {
        if (line[at] == '\x1b') {  // an escape sequence takes no column
            at += escapes::lengthOfSequence(line.substr(at));
            continue;
        }
        std::size_t text = std::min(line.find('\x1b', at), line.size());
        column += columnsOf(line.substr(at, text - at));
        at = text;
    }
    return column;
}

}  // namespace qx
