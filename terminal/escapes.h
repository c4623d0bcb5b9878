#pragma once
// Every escape sequence the program writes to a terminal, in one place.

#include <cstddef>
#include <string>
#include <string_view>

#include "console/palette.h"

namespace qx::escapes {

// The alternate screen, as full-screen programs use it: the user's screen
// and scrollback stay as they were, and come back at the end.
constexpr std::string_view kEnterAlternateScreen = "\x1b[?1049h";
constexpr std::string_view kLeaveAlternateScreen = "\x1b[?1049l";

// The terminal's own wrapping at the right margin: off while the program
// lays out every row itself, so a row drawn wider than counted is cut at
// the edge instead of pushing the screen down; on again at the end, as
// terminals start.
constexpr std::string_view kAutoWrapOff = "\x1b[?7l";
constexpr std::string_view kAutoWrapOn = "\x1b[?7h";

// Requests the terminal answers on its input: where its cursor stands
// (ESC [ row ; column R), and its primary device attributes (ESC [ ? ... c),
// which every terminal answers after all earlier requests, a fence.
constexpr std::string_view kAskPosition = "\x1b[6n";
constexpr std::string_view kAskAttributes = "\x1b[c";

constexpr std::string_view kResetColour = "\x1b[0m";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";

// Home, then erase the screen in the background colour; the scrollback stays.
constexpr std::string_view kClear = "\x1b[H\x1b[2J";
// Erase the screen, leaving the cursor where it is.
constexpr std::string_view kErase = "\x1b[2J";
constexpr std::string_view kEraseToEndOfLine = "\x1b[K";

// Each console foreground on the black background. Console attributes order
// their bits blue, green, red; ANSI numbers its colours red 1, green 2, blue 4;
// intensity selects the bright range.
constexpr std::string_view kOnBlack[16] = {
    "\x1b[30;40m", "\x1b[34;40m", "\x1b[32;40m", "\x1b[36;40m",
    "\x1b[31;40m", "\x1b[35;40m", "\x1b[33;40m", "\x1b[37;40m",
    "\x1b[90;40m", "\x1b[94;40m", "\x1b[92;40m", "\x1b[96;40m",
    "\x1b[91;40m", "\x1b[95;40m", "\x1b[93;40m", "\x1b[97;40m",
};

constexpr std::string_view onBlack(Colour foreground) { return kOnBlack[attributeOf(foreground)]; }

// The terminal keeps the cursor's place, and puts it back there.
constexpr std::string_view kSaveCursor = "\x1b" "7";
constexpr std::string_view kRestoreCursor = "\x1b" "8";

// Moves the cursor that many columns right; nothing for none.
inline std::string cursorRight(std::size_t columns) {
    return columns == 0 ? std::string() : "\x1b[" + std::to_string(columns) + "C";
}

}  // namespace qx::escapes
