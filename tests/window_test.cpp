#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/session.h"
#include "app/window.h"
#include "recording_console.h"
#include "typed_string.h"
#include "screens/screens.h"

namespace qx {

namespace {

const Screens kRealScreens{showOpening, showMenuScreen, showFarewell};

// A menu of so many rows, one of them so wide.
template <int Rows, int Columns>
void menuOf(Console& console, const std::string&) {
    console.write(std::string(Columns, '-') + "\n");
    for (int row = 1; row < Rows; ++row) console.write("|\n");
}

void nothing(Console&) {}
void nothingNamed(Console&, const std::string&) {}

TEST(WindowSize, TheMenuAndTheRowsAnOperationWritesUnderItDecide) {
    WindowSize small = windowSizeNeeded({nothing, menuOf<30, 10>, nothingNamed});
    WindowSize taller = windowSizeNeeded({nothing, menuOf<45, 10>, nothingNamed});
    WindowSize wider = windowSizeNeeded({nothing, menuOf<30, 200>, nothingNamed});
    EXPECT_EQ(taller.rows, small.rows + 15) << "every row of the menu counts";
    EXPECT_GT(small.rows, 30u + 8) << "and the operator line, the prompts, the answer and the question under it";
    EXPECT_EQ(wider.columns, 200u) << "the widest row decides";
    EXPECT_EQ(wider.rows, small.rows);
}

TEST(WindowSize, TheOpeningAndTheFarewellCountAsScreensOfTheirOwn) {
    auto tall = [](Console& console) {
        for (int row = 0; row < 90; ++row) console.write("*\n");
    };
    auto tallNamed = [](Console& console, const std::string&) {
        for (int row = 0; row < 70; ++row) console.write("*\n");
    };
    EXPECT_GE(windowSizeNeeded({tall, menuOf<30, 10>, nothingNamed}).rows, 91u) << "its rows, and the name prompt under them";
    EXPECT_GE(windowSizeNeeded({nothing, menuOf<30, 10>, tallNamed}).rows, 71u);
}

// The README and the manual page say what size of window the screens want.
TEST(WindowSize, TheDocumentsSayTheSizeTheScreensNeed) {
    WindowSize needed = windowSizeNeeded(kRealScreens);
    std::string size = std::to_string(needed.columns) + " × " + std::to_string(needed.rows);
    for (const char* document : {"README.md", "docs/qxcalc.1.in"}) {
        std::ifstream in(std::string(QX_SOURCE_DIR) + "/" + document);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        ASSERT_FALSE(text.empty()) << document;
        std::string stated = std::string(document) == "README.md" ? size : std::to_string(needed.columns) + " \\(mu " + std::to_string(needed.rows);
        EXPECT_NE(text.find(stated), std::string::npos) << document << " does not say " << stated;
    }
}

struct Started {
    std::string transcript;
    std::optional<WindowSize> windowAtTheEnd;
};

Started startIn(std::optional<WindowSize> window, std::deque<std::optional<WindowSize>> changes) {
    TypedString in("Bob\nn\n");
    RecordingConsole console;
    console.window = window;
    console.windowChanges = std::move(changes);
    askForABigEnoughWindow(console, kRealScreens);
    runSession(console, in, kRealScreens);
    return {console.transcript(), console.window};
}

std::string notice(WindowSize window) {
    WindowSize needed = windowSizeNeeded(kRealScreens);
    return "[clear]qxcalc is drawn for a window of " + std::to_string(needed.columns) + " x " +
           std::to_string(needed.rows) + "; this one is " + std::to_string(window.columns) + " x " +
           std::to_string(window.rows) +
           ".\nIn a smaller window the drawings are shortened, but the operators stay in view.\n"
           "Make it bigger, or press any key to start.\n[wait]";
}

TEST(WindowNotice, AWindowTooSmallIsToldOfFirstAndTheShowStartsWhenItFitsOrAtAKey) {
    const std::string show = "[clear][blank][cursor off][colour 13]";
    const WindowSize needed = windowSizeNeeded(kRealScreens);
    const struct {
        const char* what;
        std::optional<WindowSize> window;
        std::deque<std::optional<WindowSize>> changes;
        std::string starts;
    } cases[] = {
        {"piped: no window", std::nullopt, {}, "[blank][cursor off]"},
        {"big enough", WindowSize{100, 50}, {}, "[blank][cursor off]"},
        {"exactly the size needed", needed, {}, "[blank][cursor off]"},
        {"a column less", WindowSize{needed.columns - 1, needed.rows}, {std::nullopt},
         notice({needed.columns - 1, needed.rows}) + show},
        {"a row less", WindowSize{needed.columns, needed.rows - 1}, {std::nullopt},
         notice({needed.columns, needed.rows - 1}) + show},
        {"too small, then a key", WindowSize{80, 24}, {std::nullopt}, notice({80, 24}) + show},
        {"too small, then big enough", WindowSize{80, 24}, {WindowSize{100, 50}}, notice({80, 24}) + show},
        {"wider but still too short, then a key", WindowSize{80, 24}, {WindowSize{120, 30}, std::nullopt},
         notice({80, 24}) + notice({120, 30}) + show},
    };
    for (const auto& c : cases) {
        Started run = startIn(c.window, c.changes);
        EXPECT_EQ(run.transcript.substr(0, c.starts.size()), c.starts) << c.what;
        EXPECT_NE(run.transcript.find("Welcome, [colour 10]Bob[colour 15]!"), std::string::npos)
            << c.what << ": the name is read as typed";
    }
}

}  // namespace

}  // namespace qx
