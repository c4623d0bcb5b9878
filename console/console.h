#pragma once
// The console operations the calculator and its screens use. Text itself goes to
// the output stream the caller writes to; each operation takes effect after
// every piece of text written before it.

#include <cstdint>
#include <ostream>
#include <string_view>

#include "console/palette.h"

class Console {
public:
    virtual ~Console() = default;

    // Takes hold of the console that standard output writes to.
    virtual void openConsole() = 0;
    // Blanks the screen left over from before the run; the cursor and the
    // current colour stay as they are.
    virtual void blankStartScreen() = 0;
    // Text written from now on has this foreground on the black background.
    virtual void setTextColour(Colour foreground) = 0;
    // Clears the whole screen and homes the cursor.
    virtual void clearScreen() = 0;
    // Writes the pause prompt and waits for one key press.
    virtual void pauseForKey() = 0;
    // Blocks for that long with everything written so far on the screen.
    virtual void sleepMs(unsigned milliseconds) = 0;
    // Hides the cursor while a show animates; it is visible again for reading.
    virtual void setCursorVisible(bool visible) = 0;
};

// Writes text straight into the stream's buffer: the screens write many
// short pieces, and this skips the per-call work of a formatted insert. A
// buffer that takes less than all of it makes the stream bad.
inline void writeText(std::ostream& out, std::string_view text) {
    auto size = static_cast<std::streamsize>(text.size());
    if (out.rdbuf()->sputn(text.data(), size) != size) out.setstate(std::ios::badbit);
}

// Writes one segment of text in the given colour.
inline void writeInColour(Console& console, std::ostream& out, Colour colour,
                          std::string_view text) {
    console.setTextColour(colour);
    writeText(out, text);
}
