#include "terminal/ansi_console.h"

#include <limits>

#include "terminal/escapes.h"

namespace qx {

namespace {

// The width of a row when the terminal does not say.
constexpr std::size_t kUsualColumns = 80;

}  // namespace

AnsiConsole::AnsiConsole(Output& output, OutputStyle style, Keyboard& keyboard)
    : buffer_(output), output_(output), style_(style), keyboard_(keyboard), screen_(style.colours) {
    if (style_.escapes) window_ = output_.windowSize();
}

void AnsiConsole::write(std::string_view text) {
    if (style_.escapes)
        screen_.add(text, colour_, fit_);
    else
        buffer_.append(text);
}

void AnsiConsole::passDrawn() {
    buffer_.append(drawn_);
    drawn_.clear();
}

void AnsiConsole::showWritten() {
    if (!style_.escapes) return;
    screen_.show(drawn_, layoutSize());
    passDrawn();
}

bool AnsiConsole::flush() {
    showWritten();
    return buffer_.flush();
}

// The blanks take bright white on black, as the console's own fill gives
// them; the cursor stays where it was.
void AnsiConsole::blankStartScreen() {
    if (!style_.escapes) return;
    if (style_.colours) colour_ = Colour::fBRIGHT_WHITE;
    screen_.clear(colour_);
    screen_.showCleared(drawn_, escapes::kErase);
    passDrawn();
}

// What was written since the last flush would be cleared before anyone
// could see it: it is not sent.
void AnsiConsole::clearScreen() {
    if (!style_.escapes) return;
    screen_.clear(colour_);
    screen_.showCleared(drawn_, escapes::kClear);
    passDrawn();
}

void AnsiConsole::setCursorVisible(bool visible) {
    cursorHidden_ = !visible;
    if (!style_.escapes) return;
    showWritten();
    buffer_.append(visible ? escapes::kShowCursor : escapes::kHideCursor);
}

std::optional<WindowSize> AnsiConsole::windowSize() {
    if (!style_.escapes || !keyboard_.hasKeys()) return std::nullopt;
    return window_;
}

WindowSize AnsiConsole::layoutSize() const {
    constexpr unsigned kEverything = std::numeric_limits<unsigned>::max();
    return window_ ? *window_ : WindowSize{kEverything, kEverything};
}

std::size_t AnsiConsole::rowWidth() const { return window_ ? window_->columns : kUsualColumns; }

AnsiConsole::Room AnsiConsole::roomForALine() {
    showWritten();
    screen_.showColour(drawn_, colour_);
    passDrawn();
    return {screen_.column(), rowWidth()};
}

void AnsiConsole::drawNow(std::string_view drawn) {
    if (drawn.empty()) return;
    buffer_.append(drawn);
    // A failed write shows at the session's next flush.
    buffer_.flush();
}

void AnsiConsole::keepTypedLine(std::string_view shown) { screen_.addTyped(shown, colour_); }

void AnsiConsole::drawAgain(Waited why) {
    if (!style_.escapes) return;
    if (why == Waited::Resized || why == Waited::Resumed) window_ = output_.windowSize();
    screen_.showCleared(drawn_, escapes::kClear);
    if (cursorHidden_) drawn_ += escapes::kHideCursor;
    screen_.show(drawn_, layoutSize());
    if (edited_) {
        edited_->resize(screen_.column(), rowWidth());
        screen_.showColour(drawn_, colour_);
        drawn_ += edited_->drawnFromPrompt();
    }
    passDrawn();
    buffer_.flush();
}

bool AnsiConsole::waitForKeyPress(bool resizeEnds) {
    for (std::string key;;) {
        Waited waited = keyboard_.nextKey(key, Keyboard::Taking::WholeCharacter);
        if (waited == Waited::Resized && resizeEnds) {
            window_ = output_.windowSize();
            return false;
        }
        if (waited != Waited::Resized && waited != Waited::Resumed) return true;
        drawAgain(waited);
    }
}

void AnsiConsole::waitForKey() { waitForKeyPress(false); }

bool AnsiConsole::waitForKeyOrResize() { return !flush() || waitForKeyPress(true); }

void AnsiConsole::sleepMs(unsigned milliseconds) {
    // A frame that could not be shown is not waited for.
    if (!flush()) return;
    Keyboard::Clock::time_point deadline = Keyboard::Clock::now() + std::chrono::milliseconds(milliseconds);
    for (Waited waited; (waited = keyboard_.waitUntil(deadline)) == Waited::Resized || waited == Waited::Resumed;)
        drawAgain(waited);
}

}  // namespace qx
