#include "terminal/ansi_console.h"

#include "terminal/escapes.h"

namespace qx {

void AnsiConsole::startScreen() {
    std::string scene;
    if (style_.colours && colourSet_) scene += escapes::onBlack(colour_);
    scene += escapes::kClear;
    if (cursorHidden_) scene += escapes::kHideCursor;
    frames_.startScreen(scene);
}

void AnsiConsole::blankEarlierScreen() {
    if (!style_.escapes) return;
    // The blanks take bright white on black, as the console's own fill
    // gives them; the cursor stays where it was.
    if (style_.colours) setTextColour(Colour::fBRIGHT_WHITE);
    frames_.append(escapes::kErase);
    startScreen();
}

void AnsiConsole::setTextColour(Colour foreground) {
    colour_ = foreground;
    colourSet_ = true;
    if (style_.colours) frames_.append(escapes::onBlack(foreground));
}

void AnsiConsole::clearScreen() {
    if (!style_.escapes) return;
    frames_.append(escapes::kClear);
    startScreen();
}

void AnsiConsole::setCursorVisible(bool visible) {
    cursorHidden_ = !visible;
    if (style_.escapes) frames_.append(visible ? escapes::kShowCursor : escapes::kHideCursor);
}

std::optional<WindowSize> AnsiConsole::windowSize() {
    if (!style_.escapes) return std::nullopt;
    return host_.windowSize();
}

bool AnsiConsole::waitForKeyOrResize() { return !flush() || host_.waitForKeyOrResize(); }

void AnsiConsole::sleepMs(unsigned milliseconds) {
    // A frame that could not be shown is not waited for.
    if (flush()) host_.sleepMs(milliseconds);
}

}  // namespace qx
