/*
 * Checks how large a window the screens need, that the documents quote that size, and that a run
 * in too small a window opens with a notice. The first tests hand made-up screens to
 * windowSizeNeeded, so that one dimension changes at a time; the others measure the real ones. For
 * the notice, one helper runs the whole program on scripted typing and window changes, while two
 * others build what its transcript must begin and end with.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/options.h"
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
    // The wide row is the first of the Rows, so the loop below starts at 1: menuOf<30, 10> writes
    // ten dashes and then 29 bars.
    console.write(std::string(Columns, '-') + "\n");
    for (int row = 1; row < Rows; ++row) console.write("|\n");
}

// Screens that write no rows, so that the menu and what goes under it settle the size.
void nothing(Console&) {}
void nothingNamed(Console&, const std::string&) {}

TEST(WindowSize, TheMenuAndTheRowsAnOperationWritesUnderItDecide) {
    WindowSize small = windowSizeNeeded({nothing, menuOf<30, 10>, nothingNamed});
    WindowSize taller = windowSizeNeeded({nothing, menuOf<45, 10>, nothingNamed});
    WindowSize wider = windowSizeNeeded({nothing, menuOf<30, 200>, nothingNamed});
    // Whatever is written under the menu is the same in both, so it cancels out: 45 - 30 = 15.
    EXPECT_EQ(taller.rows, small.rows + 15) << "every row of the menu counts";
    EXPECT_GT(small.rows, 30u + 8) << "and the operator line, the prompts, the answer and the question under it";
    // An exact 200 also shows that nothing written under the menu is wider than that.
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
    // Each of the 70 rows ends in a line break, which leaves the cursor on a 71st.
    EXPECT_GE(windowSizeNeeded({nothing, menuOf<30, 10>, tallNamed}).rows, 71u);
}

// The README, the manual page and the help say what size of window the
// screens are drawn for, and the smallest one the run starts in at once.
TEST(WindowSize, TheDocumentsSayTheSizeTheScreensNeedAndTheSmallest) {
    // A file that cannot be opened gives an empty string, which the loop below reports by the
    // document's name.
    auto readFile = [](const std::string& document) {
        std::ifstream in(std::string(QX_SOURCE_DIR) + "/" + document);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    std::ostringstream help, errors;
    const char* const helpArguments[] = {"qxcalc", "--help"};
    ASSERT_EQ(handleOptions(2, helpArguments, help, errors), 0);
    const struct {
        const char* document;
        std::string text;
        // The manual page is searched as roff source, so its sign is the escape and not the
        // character: 40 columns by 20 rows must stand there as "40 \(mu 20".
        const char* times;  // how the document writes the sign between columns and rows
    } documents[] = {
        {"README.md", readFile("README.md"), " × "},
        {"docs/qxcalc.1.in", readFile("docs/qxcalc.1.in"), " \\(mu "},
        {"--help", help.str(), " x "},
    };
    for (WindowSize size : {windowSizeNeeded(kRealScreens), kSmallestWindow}) {
        for (const auto& d : documents) {
            ASSERT_FALSE(d.text.empty()) << d.document;
            std::string stated = std::to_string(size.columns) + d.times + std::to_string(size.rows);
            EXPECT_NE(d.text.find(stated), std::string::npos) << d.document << " does not say " << stated;
        }
    }
}

struct Started {
    std::string transcript;
    std::optional<WindowSize> windowAtTheEnd;
};

// Each entry in changes answers one wait of the notice: a size is a resize, and nullopt a key
// pressed with the window as it was.
Started startIn(std::optional<WindowSize> window, std::deque<std::optional<WindowSize>> changes) {
    TypedString in("Bob\nn\n");
    RecordingConsole console;
    console.window = window;
    console.windowChanges = std::move(changes);
    runCalculator(console, in);
    return {console.transcript(), console.window};
}

// The same typing through the session alone, on the screens the program
// draws: what the run shows after any notice.
std::string sessionOnTheScreens(std::optional<WindowSize> window) {
    // This must stay the same typing as in startIn, or the two transcripts cannot end alike.
    TypedString in("Bob\nn\n");
    RecordingConsole console;
    console.window = window;
    runSession(console, in, kRealScreens);
    return console.transcript();
}

// The needed size is computed, but 40 x 20 is spelt out and has to follow the smallest window if
// that changes. The text ends at the wait, so a second notice can simply be appended.
std::string notice(WindowSize window) {
    WindowSize needed = windowSizeNeeded(kRealScreens);
    return "[clear]qxcalc is drawn for a window of " + std::to_string(needed.columns) + " x " +
           std::to_string(needed.rows) + "; this one is " + std::to_string(window.columns) + " x " +
           std::to_string(window.rows) +
           ".\nFrom 40 x 20 up the drawings are shortened and every operator stays in view; in a smaller window "
           "some may not.\nMake it bigger, or press any key to start.\n[wait]";
}

// From the smallest window that keeps in view all the user needs, the show
// starts at once; in a smaller one the notice waits until the window is
// that big, or for a key.
TEST(WindowNotice, AWindowTooSmallIsToldOfFirstAndTheShowStartsWhenItFitsOrAtAKey) {
    // After a notice the screen is cleared before the show; without one the transcript opens with
    // the blanking, so a stray notice fails the comparison.
    const std::string show = "[clear][blank][cursor off][colour 13]";
    const std::string atOnce = "[blank][cursor off]";
    const WindowSize needed = windowSizeNeeded(kRealScreens);
    const struct {
        const char* what;
        std::optional<WindowSize> window;
        // A resize ends the notice only if both dimensions now suffice: 30 x 15 to 40 x 20 starts
        // the show, while 120 x 19 is still a row short and brings a second notice with the new
        // size.
        std::deque<std::optional<WindowSize>> changes;
        std::string starts;
    } cases[] = {
        {"piped: no window", std::nullopt, {}, atOnce},
        {"big enough", WindowSize{100, 50}, {}, atOnce},
        {"exactly the size needed", needed, {}, atOnce},
        {"the most common window", WindowSize{80, 24}, {}, atOnce},
        {"the smallest", WindowSize{40, 20}, {}, atOnce},
        {"a column less", WindowSize{39, 20}, {std::nullopt}, notice({39, 20}) + show},
        {"a row less", WindowSize{40, 19}, {std::nullopt}, notice({40, 19}) + show},
        {"wide but too short, then a key", WindowSize{120, 12}, {std::nullopt}, notice({120, 12}) + show},
        {"too small, then the smallest", WindowSize{30, 15}, {WindowSize{40, 20}}, notice({30, 15}) + show},
        {"wider but still too short, then a key", WindowSize{30, 15}, {WindowSize{120, 19}, std::nullopt},
         notice({30, 15}) + notice({120, 19}) + show},
    };
    for (const auto& c : cases) {
        Started run = startIn(c.window, c.changes);
        EXPECT_EQ(run.transcript.substr(0, c.starts.size()), c.starts) << c.what;
        EXPECT_NE(run.transcript.find("Welcome, [colour 10]Bob[colour 15]!"), std::string::npos)
            << c.what << ": the name is read as typed";
        const std::string session = sessionOnTheScreens(c.window);
        // Sizes are unsigned: with a shorter transcript the subtraction below would wrap round and
        // substr would throw.
        ASSERT_GE(run.transcript.size(), session.size()) << c.what;
        EXPECT_EQ(run.transcript.substr(run.transcript.size() - session.size()), session)
            << c.what << ": after the notice, the session on the program's own screens";
    }
}

}  // namespace

}  // namespace qx
