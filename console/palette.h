#pragma once
// The colour palette. A colour is one of the sixteen console foregrounds;
// nothing else converts to one. Console attributes hold foreground blue 1,
// green 2, red 4, intensity 8. The background is always black.

#include <cstdint>

namespace qx {

enum Colour : std::uint16_t {
    fWHITE = 7,
    fBLACK = 0,
    fBLUE = 1,
    fGREEN = 2,
    fTEAL = 3,
    fRED = 4,
    fPURPLE = 5,
    fBROWN = 6,
    fGREY = 7,
    fBRIGHT_BLUE = 9,
    fBRIGHT_GREEN = 10,
    fBRIGHT_TEAL = 11,
    fBRIGHT_RED = 12,
    fBRIGHT_PURPLE = 13,
    fYELLOW = 14,
    fBRIGHT_WHITE = 15,
};

}  // namespace qx
