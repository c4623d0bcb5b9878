#include "app/window.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "calculator/operators.h"
#include "screens/screens.h"
#include "text/width.h"

namespace qx {

namespace {

// A console that draws nothing and notes how far the text reaches: the
// widest row, and the most rows a screen takes, the row the cursor ends on
// included.
class MeasuringConsole : public Console {
public:
    void write(std::string_view text) override {
        for (std::size_t lineBreak; (lineBreak = text.find('\n')) != std::string_view::npos;) {
            advance(text.substr(0, lineBreak));
            ++row_;
            column_ = 0;
            text.remove_prefix(lineBreak + 1);
        }
        advance(text);
    }
    void blankStartScreen() override {}
    void setTextColour(Colour) override {}
    bool showsColours() const override { return false; }
    void clearScreen() override { row_ = column_ = 0; }
    void sleepMs(unsigned) override {}
    void setCursorVisible(bool) override {}
    bool flush() override { return true; }
    std::optional<WindowSize> windowSize() override { return std::nullopt; }
    bool waitForKeyOrResize() override { return true; }

    WindowSize measured() const { return size_; }

protected:
    void waitForKey() override {}

private:
    void advance(std::string_view piece) {
        column_ += static_cast<unsigned>(columnsOf(piece));
        size_.columns = std::max(size_.columns, column_);
        size_.rows = std::max(size_.rows, row_ + 1);
    }

    unsigned row_ = 0, column_ = 0;
    WindowSize size_{0, 0};
};

// Typing as a terminal echoes it: each line, as the session reads it, is
// written on the console first.
class EchoedTyping : public TypedText {
public:
    EchoedTyping(std::string_view lines, Console& console) : lines_(lines), console_(console) {}

    bool read(std::string& line) override {
        if (lines_.empty()) return false;
        std::size_t end = std::min(lines_.find('\n'), lines_.size() - 1) + 1;
        line.assign(lines_.substr(0, end));
        lines_.remove_prefix(end);
        console_.write(line);
        return true;
    }

private:
    std::string_view lines_;
    Console& console_;
};

// An empty name, then the operator that takes the most numbers, each
// typed on a line of its own, and no other operation: the most rows an
// operation takes under the menu.
std::string tallestSession() {
    const Operator* tallest = std::max_element(std::begin(kOperators), std::end(kOperators),
                                               [](const Operator& a, const Operator& b) {
                                                   return a.operandCount < b.operandCount;
                                               });
    std::string typed = "\n" + std::string(1, tallest->codes[0]) + "\n";
    for (int number = 0; number < tallest->operandCount; ++number) typed += "1\n";
    return typed + "n\n";
}

std::string notice(WindowSize needed, WindowSize window) {
    auto size = [](WindowSize of) { return std::to_string(of.columns) + " x " + std::to_string(of.rows); };
    return "qxcalc is drawn for a window of " + size(needed) + "; this one is " + size(window) + ".\nFrom " +
           size(kSmallestWindow) +
           " up the drawings are shortened and every operator stays in view; in a smaller window some may not.\n"
           "Make it bigger, or press any key to start.\n";
}

}  // namespace

WindowSize windowSizeNeeded(const Screens& screens) {
    MeasuringConsole measure;
    std::string session = tallestSession();
    EchoedTyping typed(session, measure);
    runSession(measure, typed, screens);
    return measure.measured();
}

void askForABigEnoughWindow(Console& console, const Screens& screens) {
    std::optional<WindowSize> window = console.windowSize();
    if (!window || window->holds(kSmallestWindow)) return;
    WindowSize needed = windowSizeNeeded(screens);
    do {
        console.clearScreen();
        console.write(notice(needed, *window));
        if (console.waitForKeyOrResize()) break;
        window = console.windowSize();
    } while (window && !window->holds(kSmallestWindow));
    console.clearScreen();
}

int runCalculator(Console& console, TypedText& typed) {
    static const Screens kScreens{showOpening, showMenuScreen, showFarewell};
    askForABigEnoughWindow(console, kScreens);
    return runSession(console, typed, kScreens);
}

}  // namespace qx
