#pragma once
// Test fixture: replays a recorded run onto a screen of coloured characters,
// so tests can ask what stands in a given row and column, and in what colour.

#include <string>
#include <vector>

#include "recording_console.h"

namespace qx {

// A palette colour as the painted screen keeps it.
constexpr int ink(Colour colour) { return static_cast<int>(attributeOf(colour)); }

struct PaintedScreen {
    static constexpr int kInForce = -1;  // no colour set yet in the replay

    // One string per line, and the colour of each of its characters.
    std::vector<std::string> lines{1};
    std::vector<std::vector<int>> colours{1};
    int colour = kInForce;
    int clears = 0;

    // Replays the events; each clear starts an empty screen.
    explicit PaintedScreen(const std::vector<ConsoleEvent>& events) {
        for (const ConsoleEvent& event : events) {
            if (event.kind == ConsoleEvent::Kind::Colour) colour = event.value;
            if (event.kind == ConsoleEvent::Kind::Clear) {
                lines.assign(1, {});
                colours.assign(1, {});
                ++clears;
            }
            if (event.kind == ConsoleEvent::Kind::Text) write(event.text);
        }
    }

    // The colours of the characters from column `from` to `to`, inclusive,
    // when they all have one; -2 otherwise.
    int colourOf(std::size_t line, std::size_t from, std::size_t to) const {
        int found = colours.at(line).at(from);
        for (std::size_t column = from; column <= to; ++column)
            if (colours.at(line).at(column) != found) return -2;
        return found;
    }

private:
    void write(const std::string& text) {
        for (char c : text) {
            if (c == '\n') {
                lines.emplace_back();
                colours.emplace_back();
            } else {
                lines.back() += c;
                colours.back().push_back(colour);
            }
        }
    }
};

}  // namespace qx
