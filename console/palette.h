#pragma once
// Console text attributes: foreground blue 1, green 2, red 4, intensity 8;
// the background planes are the same bits shifted four places left.

#include <cstdint>

constexpr std::int32_t fWHITE = 7;
constexpr std::int32_t fBLACK = 0;
constexpr std::int32_t fBLUE = 1;
constexpr std::int32_t fGREEN = 2;
constexpr std::int32_t fTEAL = 3;
constexpr std::int32_t fRED = 4;
constexpr std::int32_t fPURPLE = 5;
constexpr std::int32_t fBROWN = 6;
constexpr std::int32_t fGREY = 7;
constexpr std::int32_t fBRIGHT_BLUE = 9;
constexpr std::int32_t fBRIGHT_GREEN = 10;
constexpr std::int32_t fBRIGHT_TEAL = 11;
constexpr std::int32_t fBRIGHT_RED = 12;
constexpr std::int32_t fBRIGHT_PURPLE = 13;
constexpr std::int32_t fYELLOW = 14;
constexpr std::int32_t fBRIGHT_WHITE = 15;

constexpr std::int32_t bWHITE = fWHITE * 16;
constexpr std::int32_t bBLACK = fBLACK * 16;
constexpr std::int32_t bBLUE = fBLUE * 16;
constexpr std::int32_t bGREEN = fGREEN * 16;
constexpr std::int32_t bTEAL = fTEAL * 16;
constexpr std::int32_t bRED = fRED * 16;
constexpr std::int32_t bPURPLE = fPURPLE * 16;
constexpr std::int32_t bBROWN = fBROWN * 16;
constexpr std::int32_t bGREY = fGREY * 16;
constexpr std::int32_t bBRIGHT_BLUE = fBRIGHT_BLUE * 16;
constexpr std::int32_t bBRIGHT_GREEN = fBRIGHT_GREEN * 16;
constexpr std::int32_t bBRIGHT_TEAL = fBRIGHT_TEAL * 16;
constexpr std::int32_t bBRIGHT_RED = fBRIGHT_RED * 16;
constexpr std::int32_t bBRIGHT_PURPLE = fBRIGHT_PURPLE * 16;
constexpr std::int32_t bYELLOW = fYELLOW * 16;
constexpr std::int32_t bBRIGHT_WHITE = fBRIGHT_WHITE * 16;

// The colour text is written in: the attribute applied is foreground | background.
struct TextColour {
    std::uint16_t foreground = fWHITE;
    std::uint16_t background = bBLACK;

    std::uint16_t attribute() const { return foreground | background; }
};
