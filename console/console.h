#pragma once
// The console the session and its screens draw through: text and colours,
// clears, pauses and delays, all in the order they are called, so a back
// end keeps text and operations in order by construction.

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/palette.h"

namespace qx {

// A window's size, in columns and rows.
struct WindowSize {
    unsigned columns;
    unsigned rows;

    bool holds(WindowSize other) const { return columns >= other.columns && rows >= other.rows; }
};

// How a piece of text fits a window smaller than the screen it is part of.
struct Fit {
    enum class Flow : std::uint8_t {
        Sentence,  // wraps between words
        Name,      // a name, part of the word it stands in: never broken at its blanks
        Drawing,   // its rows are cut at the window's right edge, never wrapped
    };
    Flow flow = Flow::Sentence;
    // A drawing's row in a window too short for the screen: 0 keeps it; the
    // others are given up, the lowest number first, until the screen fits.
    unsigned givenUp = 0;
    // Shown only in windows at least `fromColumns` wide and, unless it is
    // 0, narrower than `belowColumns`: a drawing and its narrow form.
    unsigned fromColumns = 0;
    unsigned belowColumns = 0;

    bool operator==(const Fit& other) const {
        return flow == other.flow && givenUp == other.givenUp && fromColumns == other.fromColumns &&
               belowColumns == other.belowColumns;
    }
    bool operator!=(const Fit& other) const { return !(*this == other); }
};

class Console {
public:
    virtual ~Console() = default;

    // Text, in the colour set last.
    virtual void write(std::string_view text) = 0;
    // Blanks the top of the screen at the start of the run, in bright white
    // on black; the cursor stays where it was.
    virtual void blankStartScreen() = 0;
    // Text written from now on has this foreground on the black background.
    virtual void setTextColour(Colour foreground) = 0;
    // Clears the whole screen and homes the cursor.
    virtual void clearScreen() = 0;
    // Blocks for that long with everything written so far on the screen.
    virtual void sleepMs(unsigned milliseconds) = 0;
    // Hides the cursor while a show animates; it is visible again for reading.
    virtual void setCursorVisible(bool visible) = 0;
    // Puts everything written so far on the screen, as before a read; false
    // once a write has failed, and from then on.
    virtual bool flush() = 0;

    // Whether colours show: where they do not, setTextColour changes nothing
    // and a picture is written as its rows, whatever their colours.
    virtual bool showsColours() const { return true; }

    // Whether the text is fitted to a window that may change its size: then
    // the screens say how each piece of it fits (setFit), and write the
    // narrow forms of their drawings too. Elsewhere (piped, say) the text
    // is written as it is, as in a window wide and tall enough for it.
    virtual bool fitsToWindow() const { return false; }
    // Text written from now on fits a window so; a sentence unless set.
    virtual void setFit(const Fit&) {}

    // The size of the window the screens show in, when there is one the user
    // answers at: nothing when the output is piped or the terminal takes no
    // escapes, or there is no keyboard.
    virtual std::optional<WindowSize> windowSize() = 0;
    // Shows what was written and waits until a key is pressed, which is
    // taken and dropped (true), or the window changes its size (false).
    virtual bool waitForKeyOrResize() = 0;

    // Writes the pause prompt and waits for one key press.
    void pauseForKey() {
        write(kPausePrompt);
        if (!flush()) return;
        waitForKey();
        write("\n");
    }

    // One segment of text in the given colour.
    void writeInColour(Colour colour, std::string_view text) {
        setTextColour(colour);
        write(text);
    }

    // A name within a sentence.
    void writeName(std::string_view name) {
        if (!fitsToWindow()) return write(name);
        setFit({Fit::Flow::Name});
        write(name);
        setFit({});
    }

    static constexpr std::string_view kPausePrompt = "Press any key to continue . . . ";

protected:
    // Waits for one whole key press, when there is a keyboard to wait for.
    virtual void waitForKey() = 0;
};

}  // namespace qx
