#include "terminal/ansi_console.h"

#include "terminal/escapes.h"

namespace qx {

void AnsiConsole::startScreen() {
    ++cuts_;
    std::string scene;
    if (style_.colours && state_.colourSet) scene += escapes::onBlack(state_.colour);
    scene += escapes::kClear;
    if (state_.cursorHidden) scene += escapes::kHideCursor;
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
    state_.colour = foreground;
    state_.colourSet = true;
    if (style_.colours) frames_.append(escapes::onBlack(foreground));
}

void AnsiConsole::clearScreen() {
    if (!style_.escapes) return;
    frames_.append(escapes::kClear);
    startScreen();
}

void AnsiConsole::setCursorVisible(bool visible) {
    state_.cursorHidden = !visible;
    if (style_.escapes) frames_.append(visible ? escapes::kShowCursor : escapes::kHideCursor);
}

std::optional<WindowSize> AnsiConsole::windowSize() {
    if (!style_.escapes) return std::nullopt;
    return host_.windowSize();
}

void AnsiConsole::drawUnchanging(UnchangingScreen draw, const std::string& name) {
    // The bytes follow from the calls alone; what the console holds after
    // them is what they leave.
    if (kept_.draw == draw && kept_.name == name) {
        frames_.append(kept_.bytes);
        state_ = kept_.after;
        return;
    }
    std::size_t mark = frames_.held();
    unsigned long cuts = cuts_;
    draw(*this, name);
    if (cuts_ != cuts) {  // not drawn in one piece: nothing to keep
        kept_.draw = nullptr;
        return;
    }
    kept_ = {draw, name, state_, std::string(frames_.heldSince(mark))};
}

bool AnsiConsole::waitForKeyOrResize() { return !flush() || host_.waitForKeyOrResize(); }

void AnsiConsole::sleepMs(unsigned milliseconds) {
    // A frame that could not be shown is not waited for.
    if (flush()) host_.sleepMs(milliseconds);
}

}  // namespace qx
