// The session in windows of several sizes, on a model of a terminal's
// window: what is in view when the user is to choose an operator.

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/session.h"
#include "app/window.h"
#include "calculator/operators.h"
#include "model_terminal.h"
#include "screens/screens.h"
#include "terminal/ansi_console.h"
#include "terminal/line_reader.h"

namespace qx {

namespace {

const Screens kScreens{showOpening, showMenuScreen, showFarewell};
constexpr int kYellow = 93;  // the SGR foreground the labels are drawn in

// Keys, one at a time; before it gives each, and the end after them, it
// calls `look` with the key's place, once. Delays end at once.
class Typing : public Keyboard {
public:
    Typing(std::vector<std::string> keys, std::function<void(std::size_t)> look)
        : keys_(std::move(keys)), look_(std::move(look)) {}
    bool hasKeys() const override { return true; }
    Waited nextKey(std::string& key, Taking) override {
        if (next_ == keys_.size()) {
            if (!ended_) look_(next_);
            ended_ = true;
            return Waited::Ended;
        }
        look_(next_);
        key = keys_[next_++];
        return Waited::Input;
    }
    Waited waitUntil(Clock::time_point) override { return Waited::TimedOut; }

private:
    std::vector<std::string> keys_;
    std::function<void(std::size_t)> look_;
    std::size_t next_ = 0;
    bool ended_ = false;
};

// The name, the pause's key, a code that is refused, then the end.
const std::vector<std::string> kKeys = {"B", "o", "b", "\r", "k", "x", "\r"};
constexpr std::size_t kFirstChoice = 5;    // the key asked for at the first menu
constexpr std::size_t kSecondChoice = 7;   // and at the menu after the refusal

struct Views {
    std::vector<std::string> first, afterRefusal;
    std::vector<std::vector<std::string>> beforeKey;  // the window before each key, and at the end
    std::vector<int> labelColours;  // each operator's label at the first menu, in the table's order
    bool wrapped;
    std::string unexpected;
};

Views sessionIn(unsigned columns, unsigned rows, const std::vector<std::string>& keys = kKeys,
                OutputStyle style = {true, true}) {
    ModelTerminal window(columns, rows);
    Views views;
    Typing typing(keys, [&](std::size_t key) {
        views.beforeKey.push_back(window.rows());
        if (key == kFirstChoice) {
            views.first = window.rows();
            for (const Operator& op : kOperators) views.labelColours.push_back(window.colourOf(op.label));
        }
        if (key == kSecondChoice) views.afterRefusal = window.rows();
    });
    AnsiConsole console(window, style, typing);
    LineReader lines(console, typing);
    runSession(console, lines, kScreens);
    views.wrapped = window.wrapped;
    views.unexpected = window.unexpected;
    return views;
}

// The sentence stands in the rows, whole, perhaps over several rows broken
// between its words.
bool holdsSentence(const std::vector<std::string>& rows, const std::string& sentence) {
    for (std::size_t first = 0; first < rows.size(); ++first) {
        std::string joined = rows[first];
        for (std::size_t next = first + 1; joined.size() < sentence.size() && next < rows.size(); ++next)
            joined += " " + rows[next];
        if (joined == sentence) return true;
    }
    return false;
}

void expectAllInView(const std::vector<std::string>& rows, const std::string& size, bool refused,
                     bool greeted = true) {
    auto holds = [&](const std::string& text) {
        for (const std::string& row : rows)
            if (row.find(text) != std::string::npos) return true;
        return false;
    };
    if (greeted) {
        EXPECT_TRUE(holds("Hello, Bob!")) << size;
    }
    for (const Operator& op : kOperators) EXPECT_TRUE(holds(std::string(op.label))) << size << ": " << op.label;
    EXPECT_TRUE(holdsSentence(rows, "Please select the abbreviation in the brackets of each operator from above."))
        << size;
    if (refused) {
        EXPECT_TRUE(holdsSentence(rows, "That is not an operator. Please type in a valid operator.")) << size;
    }
    EXPECT_EQ(rows.back(), "") << size << ": the prompt's row, after the instruction's blank line";
}

TEST(SmallWindow, EverythingNeededToChooseAnOperatorIsInView) {
    const struct {
        unsigned columns, rows;
    } sizes[] = {{80, 24}, {70, 20}, {58, 20}, {54, 20}, {50, 30}, {kSmallestWindow.columns, kSmallestWindow.rows}};
    for (const auto& size : sizes) {
        std::string name = std::to_string(size.columns) + " x " + std::to_string(size.rows);
        Views views = sessionIn(size.columns, size.rows);
        expectAllInView(views.first, name, false);
        expectAllInView(views.afterRefusal, name, true);
        // In the shell or in the narrow list, the codes to type stand out.
        EXPECT_EQ(views.labelColours, std::vector<int>(std::size(kOperators), kYellow)) << name;
        EXPECT_FALSE(views.wrapped) << name << ": the terminal never wraps a row itself";
        EXPECT_EQ(views.unexpected, "") << name;
    }
}

// A terminal told to show no colours lays the screens out as one that
// shows them: each window shows the same rows, before every key.
TEST(SmallWindow, WithoutColoursEachWindowShowsTheSameRows) {
    const struct {
        unsigned columns, rows;
    } sizes[] = {{80, 24}, {80, 15}, {50, 30}, {kSmallestWindow.columns, kSmallestWindow.rows}};
    for (const auto& size : sizes) {
        std::string name = std::to_string(size.columns) + " x " + std::to_string(size.rows);
        Views coloured = sessionIn(size.columns, size.rows);
        Views plain = sessionIn(size.columns, size.rows, kKeys, {true, false});
        EXPECT_EQ(plain.beforeKey, coloured.beforeKey) << name;
        EXPECT_FALSE(plain.wrapped) << name;
        EXPECT_EQ(plain.unexpected, "") << name;
    }
}

// Below 20 rows what stands above the operators scrolls away first: the
// refusal, then the greeting. Every operator with its code, the
// instruction and the prompt's row stay in view down to 14 rows, and a row
// more for each row the instruction wraps onto in a narrower window.
TEST(SmallWindow, BelowTwentyRowsTheOperatorsStayInViewDownToTheSmallestHeight) {
    const struct {
        unsigned columns, rows;
        bool greeted, refusalShown;  // what is still in view above them
    } sizes[] = {{80, 18, true, true}, {80, 16, true, false}, {80, 15, false, false}, {80, 14, false, false},
                 {60, 15, false, false}, {40, 17, true, false}, {40, 15, false, false}, {30, 16, false, false}};
    for (const auto& size : sizes) {
        std::string name = std::to_string(size.columns) + " x " + std::to_string(size.rows);
        Views views = sessionIn(size.columns, size.rows);
        expectAllInView(views.first, name, false, size.greeted);
        expectAllInView(views.afterRefusal, name + ", refused", size.refusalShown, size.greeted);
        EXPECT_FALSE(views.wrapped) << name;
        EXPECT_EQ(views.unexpected, "") << name;
    }
}

// Narrower than the shell's labels, the operators are listed under the
// greeting, one a row, two columns in, in the table's order.
TEST(SmallWindow, ANarrowWindowListsTheOperatorsTwoColumnsIn) {
    std::vector<std::string> listed;
    for (const Operator& op : kOperators) listed.push_back("  " + std::string(op.label));
    for (unsigned columns : {53u, 30u}) {
        std::vector<std::string> rows = sessionIn(columns, 24).first;
        ASSERT_GE(rows.size(), 2 + listed.size()) << columns << " columns";
        EXPECT_EQ(rows[0], "Hello, Bob!") << columns << " columns";
        EXPECT_EQ(rows[1], "") << columns << " columns";
        EXPECT_EQ(std::vector<std::string>(rows.begin() + 2, rows.begin() + 2 + static_cast<long>(listed.size())),
                  listed)
            << columns << " columns";
    }
}

// The rows from the one that is `first` on, as many as `count`.
std::vector<std::string> rowsFrom(const std::vector<std::string>& rows, const std::string& first, std::size_t count) {
    auto at = std::find(rows.begin(), rows.end(), first);
    return std::vector<std::string>(at, at + static_cast<long>(std::min<std::size_t>(count, rows.end() - at)));
}

// A name with blanks wraps as one word: in the welcome and in the menu's
// greeting it moves to the next row whole rather than break at a blank.
TEST(SmallWindow, ANameWithBlanksIsNeverBrokenAtThemInTheGreetings) {
    const struct {
        std::string name;
        unsigned columns;
        std::vector<std::string> welcome, greeting;
    } cases[] = {
        {"Anna Maria Rodriguez", 25,
         {"Welcome,", "Anna Maria Rodriguez! I", "hope you are having a", "good day."},
         {"Hello,", "Anna Maria Rodriguez!"}},
        {"Jo Ann", 12, {"Welcome,", "Jo Ann! I", "hope you are", "having a", "good day."}, {"Hello,", "Jo Ann!"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> keys;
        for (char letter : c.name) keys.emplace_back(1, letter);
        keys.push_back("\r");
        const std::size_t pause = keys.size();  // the key the welcome's pause waits for
        keys.push_back("k");
        Views views = sessionIn(c.columns, 30, keys);
        std::string where = c.name + " at " + std::to_string(c.columns) + " columns";
        ASSERT_EQ(views.beforeKey.size(), keys.size() + 1) << where;
        EXPECT_EQ(rowsFrom(views.beforeKey[pause], c.welcome.front(), c.welcome.size()), c.welcome) << where;
        EXPECT_EQ(rowsFrom(views.beforeKey[pause + 1], c.greeting.front(), c.greeting.size()), c.greeting) << where;
    }
}

// The opening's hint is a sentence: in a narrow window it wraps between
// its words under the calculator, above the name's prompt.
TEST(SmallWindow, TheOpeningsHintWrapsBetweenWords) {
    for (unsigned columns : {40u, 24u}) {
        std::vector<std::string> atTheName = sessionIn(columns, 30).beforeKey.front();
        EXPECT_TRUE(holdsSentence(atTheName, "Please maximize the window for best effect right now."))
            << columns << " columns";
        EXPECT_NE(std::find(atTheName.begin(), atTheName.end(), "What is your name?"), atTheName.end())
            << columns << " columns";
    }
}

// In a window big enough, the menu is every row as designed.
TEST(SmallWindow, ABigEnoughWindowShowsTheMenuWhole) {
    Views views = sessionIn(100, 50);
    std::ifstream fixture(std::string(QX_FIXTURES) + "/screens/menu.txt");
    std::vector<std::string> expected;
    for (std::string row; std::getline(fixture, row) && row != "--- colours";) {
        expected.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    }
    ASSERT_GT(expected.size(), 20u);
    std::vector<std::string> shown(views.first.begin(), views.first.begin() + static_cast<long>(expected.size()));
    expected[0] = "Hello, Bob!";  // the fixture greets another name
    EXPECT_EQ(shown, expected);
}

// The rows of a screen's fixture, before its colours, as a window so wide
// shows a drawing: each row cut at the edge, without its trailing blanks.
std::vector<std::string> fixtureRows(const std::string& file, unsigned columns) {
    std::ifstream in(std::string(QX_FIXTURES) + "/screens/" + file);
    std::vector<std::string> rows;
    for (std::string row; std::getline(in, row) && row != "--- colours";) {
        row.resize(std::min<std::size_t>(row.size(), columns));
        rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    }
    return rows;
}

// No keys: the end of the input at the first read, the name's. The
// window is looked at in each delay, and at that read.
class Watching : public Keyboard {
public:
    Watching(std::function<void()> inADelay, std::function<void()> atTheFirstRead)
        : inADelay_(std::move(inADelay)), atTheFirstRead_(std::move(atTheFirstRead)) {}
    bool hasKeys() const override { return true; }
    Waited nextKey(std::string&, Taking) override {
        if (!read_) atTheFirstRead_();
        read_ = true;
        return Waited::Ended;
    }
    Waited waitUntil(Clock::time_point) override {
        inADelay_();
        return Waited::TimedOut;
    }

private:
    std::function<void()> inADelay_, atTheFirstRead_;
    bool read_ = false;
};

struct Opening {
    std::vector<std::vector<std::string>> frames;  // each title frame as the window showed it
    std::vector<std::string> atTheName;            // the window when the name is asked for
    bool wrapped;
};

// A frame is on the screen: the word banner's last row, the one scrolled
// away last, is in view.
bool showsATitleFrame(const std::vector<std::string>& rows) {
    return std::any_of(rows.begin(), rows.end(),
                       [](const std::string& row) { return row.find("\\_____\\__,_|") != std::string::npos; });
}

// The session's start in a window of that size, the cursor first on the
// row given, as a shell leaves it: the title frames, as the delays after
// them find them, and the window at the name's prompt.
Opening openingIn(unsigned columns, unsigned rows, unsigned cursorRow) {
    ModelTerminal window(columns, rows);
    window.writeAll(std::string(cursorRow, '\n'));
    Opening seen;
    Watching watching(
        [&] {
            if (seen.atTheName.empty() && showsATitleFrame(window.rows())) seen.frames.push_back(window.rows());
        },
        [&] { seen.atTheName = window.rows(); });
    AnsiConsole console(window, {true, true}, watching);
    LineReader lines(console, watching);
    runSession(console, lines, kScreens);
    seen.wrapped = window.wrapped;
    return seen;
}

// In a window shorter than the title frame, the flower gives up rows, and
// both banners keep every row in every frame, at the top of the window,
// with nothing scrolled away; the cursor's row, the last, stays empty.
TEST(SmallWindow, EveryTitleFrameKeepsBothBannersWhole) {
    const std::vector<std::size_t> banners = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    auto with = [&](std::vector<std::size_t> flower) {
        std::vector<std::size_t> shown = banners;
        shown.insert(shown.end(), flower.begin(), flower.end());
        return shown;
    };
    const std::vector<std::size_t> blossom = {13, 14, 15, 16, 17, 18, 19};
    const struct {
        unsigned columns, rows, cursorRow;
        std::vector<std::size_t> fixtureRows;  // the rows of the frame in view, in order
    } cases[] = {
        {100, 50, 0, with({12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})},
        {80, 24, 0, with({13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})},  // the blank row goes
        {80, 24, 23, with({13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})},  // drawn from the last row
        {80, 23, 2, with({13, 14, 15, 16, 17, 18, 19, 20, 22, 23})},  // the leaves' middle row
        {80, 22, 2, with({13, 14, 15, 16, 17, 18, 19, 22, 23})},
        {70, 20, 3, with(blossom)},
        {60, 20, 3, with(blossom)},
        {40, 20, 3, with(blossom)},
        {80, 14, 3, with({13})},  // the banners and the blossom's top
    };
    for (const auto& c : cases) {
        std::string size = std::to_string(c.columns) + " x " + std::to_string(c.rows);
        std::vector<std::string> frame = fixtureRows("opening-title.txt", c.columns);
        ASSERT_EQ(frame.size(), 25u) << "the fixture's frame and the row after it";
        std::vector<std::string> expected;
        for (std::size_t row : c.fixtureRows) expected.push_back(frame[row]);
        expected.resize(c.rows, "");
        Opening seen = openingIn(c.columns, c.rows, c.cursorRow);
        EXPECT_EQ(seen.frames.size(), 4u) << size;
        for (std::size_t i = 0; i < seen.frames.size(); ++i) EXPECT_EQ(seen.frames[i], expected) << size << ", frame " << i + 1;
        EXPECT_FALSE(seen.wrapped) << size;
    }
}

// Under the calculator and the hint, the name is asked for, all in view.
TEST(SmallWindow, TheCalculatorAndTheHintStandAboveTheNamePrompt) {
    const struct {
        unsigned columns, rows;
        std::vector<std::string> hint;
    } cases[] = {
        {80, 24, {"Please maximize the window for best effect right now."}},
        {70, 20, {"Please maximize the window for best effect right now."}},
        {60, 20, {"Please maximize the window for best effect right now."}},
        {40, 20, {"Please maximize the window for best", "effect right now."}},
    };
    for (const auto& c : cases) {
        std::string size = std::to_string(c.columns) + " x " + std::to_string(c.rows);
        std::vector<std::string> expected = fixtureRows("opening-calculator.txt", c.columns);
        expected.resize(15);  // the picture and its blank row
        expected.insert(expected.end(), c.hint.begin(), c.hint.end());
        expected.insert(expected.end(), {"", "What is your name?"});
        expected.resize(c.rows, "");
        EXPECT_EQ(openingIn(c.columns, c.rows, 0).atTheName, expected) << size;
    }
}

}  // namespace

}  // namespace qx
