#pragma once
// The colour palette. A colour is one of the console's foregrounds; nothing
// else converts to one. Console attributes hold foreground blue 1, green 2,
// red 4, intensity 8. White is the console's light grey; no colour is 8, its
// dark grey. The background is always black.

#include <cstdint>

namespace qx {

enum class Colour : std::uint16_t {
    fBLACK = 0,
    fBLUE = 1,
    fGREEN = 2,
    fTEAL = 3,
    fRED = 4,
    fPURPLE = 5,
    fBROWN = 6,
    fWHITE = 7,  // a light grey
    fBRIGHT_BLUE = 9,
    fBRIGHT_GREEN = 10,
    fBRIGHT_TEAL = 11,
    fBRIGHT_RED = 12,
    fBRIGHT_PURPLE = 13,
    fYELLOW = 14,
    fBRIGHT_WHITE = 15,
};

// The console attribute of a colour on the black background.
constexpr unsigned attributeOf(Colour foreground) { return static_cast<unsigned>(foreground); }

}  // namespace qx
