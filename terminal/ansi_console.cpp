#include "terminal/ansi_console.h"

#include "terminal/escapes.h"

namespace qx {

void AnsiConsole::startScreen() {
    ++breaks_;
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
    return keyboard_.windowSize();
}

void AnsiConsole::drawUnchanging(UnchangingScreen draw, const std::string& name) {
    // The bytes follow from the calls alone; what the console holds after
    // them is what they leave.
    if (saved_.draw == draw && saved_.name == name) {
        frames_.append(saved_.bytes);
        state_ = saved_.after;
        return;
    }
    std::size_t mark = frames_.pending();
    unsigned long breaks = breaks_;
    draw(*this, name);
    if (breaks_ != breaks) {  // not drawn in one piece: nothing to save
        saved_.draw = nullptr;
        return;
    }
    saved_ = {draw, name, state_, std::string(frames_.pendingSince(mark))};
}

bool AnsiConsole::waitForKeyPress(bool resizeEnds) {
    for (std::string key;;) {
        Waited waited = keyboard_.nextKey(key);
        if (waited == Waited::Resized && resizeEnds) return false;
        if (waited != Waited::Resized && waited != Waited::Resumed) return true;
        frames_.redraw();
    }
}

void AnsiConsole::waitForKey() { waitForKeyPress(false); }

bool AnsiConsole::waitForKeyOrResize() { return !flush() || waitForKeyPress(true); }

void AnsiConsole::sleepMs(unsigned milliseconds) {
    // A frame that could not be shown is not waited for.
    if (!flush()) return;
    Keyboard::Clock::time_point deadline = Keyboard::Clock::now() + std::chrono::milliseconds(milliseconds);
    while (keyboard_.waitUntil(deadline) != Waited::TimedOut) frames_.redraw();
}

}  // namespace qx
