#pragma once
// A show as a short table of steps (draw a picture, wait, clear, set a
// colour, hide or show the cursor), run by one loop.

#include <cstddef>
#include <string_view>

#include "console/console.h"
#include "screens/picture.h"

namespace qx {

struct Step {
    enum class Kind { Draw, Delay, Clear, SetColour, HideCursor, ShowCursor };
    Kind kind;
    const Picture* picture;
    Accents accents;
    unsigned milliseconds;
    Colour colour;
};

constexpr Step drawing(const Picture& picture, Accents accents = {}) {
    return {Step::Kind::Draw, &picture, accents, 0, Colour::fBRIGHT_WHITE};
}
constexpr Step delay(unsigned milliseconds) { return {Step::Kind::Delay, nullptr, {}, milliseconds, Colour::fBRIGHT_WHITE}; }
constexpr Step clearing() { return {Step::Kind::Clear, nullptr, {}, 0, Colour::fBRIGHT_WHITE}; }
constexpr Step colouring(Colour colour) { return {Step::Kind::SetColour, nullptr, {}, 0, colour}; }
constexpr Step cursorHidden() { return {Step::Kind::HideCursor, nullptr, {}, 0, Colour::fBRIGHT_WHITE}; }
constexpr Step cursorShown() { return {Step::Kind::ShowCursor, nullptr, {}, 0, Colour::fBRIGHT_WHITE}; }

// Runs the steps in order; `name` fills the pictures' name slots.
void play(const Step* steps, std::size_t count, Console& console, std::string_view name = {});

template <std::size_t Count>
void play(const Step (&steps)[Count], Console& console, std::string_view name = {}) {
    play(steps, Count, console, name);
}

}  // namespace qx
