#include "terminal/ansi_console.h"

#include <limits>

#include "terminal/escapes.h"
#include "terminal/keys.h"

namespace qx {

namespace {

// The width of a row when the terminal does not say.
constexpr std::size_t kUsualColumns = 80;

}  // namespace

AnsiConsole::AnsiConsole(Output& output, OutputStyle style, Keyboard& keyboard, TerminalKeys* answers)
    : buffer_(output), output_(output), style_(style), keyboard_(keyboard), screen_(style.colours, widths_) {
    if (!style_.escapes) return;
    window_ = output_.windowSize();
    if (answers && answers->hasKeys()) {
        asker_.emplace(buffer_, *answers);
        widths_.askWith(&*asker_);
    }
}

void AnsiConsole::write(std::string_view text) {
    if (style_.escapes)
        screen_.add(text, colour_, fit_);
    else
        buffer_.append(text);
}

void AnsiConsole::showWritten() {
    if (!style_.escapes) return;
    screen_.show(buffer_, layoutSize());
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
    screen_.showCleared(buffer_, escapes::kErase);
}

// What was written since the last flush would be cleared before anyone
// could see it: it is not sent.
void AnsiConsole::clearScreen() {
    if (!style_.escapes) return;
    screen_.clear(colour_);
    screen_.showCleared(buffer_, escapes::kClear);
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
    screen_.showColour(buffer_, colour_);
    return {screen_.column(), rowWidth()};
}

LineEditor::Outcome AnsiConsole::press(LineEditor& editor, std::string_view key) {
    std::size_t before = buffer_.appended();
    LineEditor::Outcome outcome = editor.press(decodeKey(key), key, buffer_);
    // A failed write shows at the session's next flush.
    if (buffer_.appended() != before) buffer_.flush();
    return outcome;
}

void AnsiConsole::keepTypedLine(std::string_view shown) { screen_.addTyped(shown, colour_); }

// The screen, the line being edited and the window's size are the whole
// state: cleared, then all of it drawn from them, in one write.
void AnsiConsole::drawAgain(LineEditor* edited) {
    if (!style_.escapes) return;
    window_ = output_.windowSize();
    screen_.showCleared(buffer_, escapes::kClear);
    if (cursorHidden_) buffer_ += escapes::kHideCursor;
    screen_.show(buffer_, layoutSize());
    if (edited) {
        edited->resize(screen_.column(), rowWidth());
        screen_.showColour(buffer_, colour_);
        edited->drawFromPrompt(buffer_);
    }
    buffer_.flush();
}

bool AnsiConsole::waitForKeyPress(bool resizeEnds) {
    std::string key;
    auto nextKey = [&] { return keyboard_.nextKey(key, Keyboard::Taking::WholeCharacter); };
    return wait(nextKey, nullptr, resizeEnds) != Waited::Resized;
}

void AnsiConsole::waitForKey() { waitForKeyPress(false); }

bool AnsiConsole::waitForKeyOrResize() { return !flush() || waitForKeyPress(true); }

void AnsiConsole::sleepMs(unsigned milliseconds) {
    // A frame that could not be shown is not waited for.
    if (!flush()) return;
    Keyboard::Clock::time_point deadline = Keyboard::Clock::now() + std::chrono::milliseconds(milliseconds);
    wait([&] { return keyboard_.waitUntil(deadline); });
}

}  // namespace qx
