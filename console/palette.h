#pragma once
// The colour palette. A colour is one of the sixteen console foregrounds;
// nothing else converts to one. Console attributes hold foreground blue 1,
// green 2, red 4, intensity 8; the background planes are the same bits four
// places left, and the background is always black.

#include <cstdint>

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

constexpr std::uint16_t bWHITE = fWHITE * 16;
constexpr std::uint16_t bBLACK = fBLACK * 16;
constexpr std::uint16_t bBLUE = fBLUE * 16;
constexpr std::uint16_t bGREEN = fGREEN * 16;
constexpr std::uint16_t bTEAL = fTEAL * 16;
constexpr std::uint16_t bRED = fRED * 16;
constexpr std::uint16_t bPURPLE = fPURPLE * 16;
constexpr std::uint16_t bBROWN = fBROWN * 16;
constexpr std::uint16_t bGREY = fGREY * 16;
constexpr std::uint16_t bBRIGHT_BLUE = fBRIGHT_BLUE * 16;
constexpr std::uint16_t bBRIGHT_GREEN = fBRIGHT_GREEN * 16;
constexpr std::uint16_t bBRIGHT_TEAL = fBRIGHT_TEAL * 16;
constexpr std::uint16_t bBRIGHT_RED = fBRIGHT_RED * 16;
constexpr std::uint16_t bBRIGHT_PURPLE = fBRIGHT_PURPLE * 16;
constexpr std::uint16_t bYELLOW = fYELLOW * 16;
constexpr std::uint16_t bBRIGHT_WHITE = fBRIGHT_WHITE * 16;

// The colour text is written in: the attribute applied is foreground | background.
struct TextColour {
    Colour foreground = fWHITE;
    std::uint16_t background = bBLACK;

    std::uint16_t attribute() const { return static_cast<std::uint16_t>(foreground | background); }
};
