// Each screen as a whole, against a fixture of its text and, beside it, a
// mask naming each character's colour by the letters the pictures use, so a
// change shows as a readable diff. QX_UPDATE_GOLDEN=1 writes the fixtures
// anew from the program, for an intended change of a drawing.

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/palette.h"
#include "recording_console.h"
#include "painted_screen.h"
#include "screens/screens.h"

namespace qx {

namespace {

char letterOf(int colour) {
    switch (colour) {
    case ink(Colour::fBRIGHT_WHITE): return 'W';
    case ink(Colour::fYELLOW): return 'Y';
    case ink(Colour::fBRIGHT_GREEN): return 'G';
    case ink(Colour::fTEAL): return 'T';
    case ink(Colour::fBRIGHT_RED): return 'R';
    case ink(Colour::fBRIGHT_PURPLE): return 'P';
    case ink(Colour::fWHITE): return 'w';
    case PaintedScreen::kInForce: return '.';
    default: return '?';
    }
}

// The screen left after the events, as text rows, then a blank line and the
// mask rows.
std::string picture(const std::vector<ConsoleEvent>& events) {
    PaintedScreen screen(events);
    std::string text, mask;
    for (std::size_t row = 0; row < screen.lines.size(); ++row) {
        text += screen.lines[row] + "\n";
        for (int colour : screen.colours[row]) mask += letterOf(colour);
        mask += "\n";
    }
    return text + "--- colours\n" + mask;
}

std::vector<ConsoleEvent> record(const std::function<void(Console&)>& show, std::size_t clearsToKeep = 0) {
    RecordingConsole console;
    show(console);
    std::vector<ConsoleEvent> events = console.events();
    if (clearsToKeep == 0) return events;
    // Up to (not including) the given clear: the screen it ends.
    std::size_t clears = 0, end = 0;
    for (; end < events.size(); ++end)
        if (events[end].kind == ConsoleEvent::Kind::Clear && ++clears == clearsToKeep) break;
    return {events.begin(), events.begin() + static_cast<long>(end)};
}

void expectGolden(const std::string& file, const std::string& actual) {
    std::string path = std::string(QX_FIXTURES) + "/screens/" + file;
    if (std::getenv("QX_UPDATE_GOLDEN")) {
        std::ofstream(path) << actual;
        return;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << "no fixture " << path << " (QX_UPDATE_GOLDEN=1 writes it)";
    std::string expected((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(expected, actual) << file;
}

TEST(GoldenScreens, Menu) {
    expectGolden("menu.txt", picture(record([](Console& c) { showMenuScreen(c, "Zoe"); })));
}

TEST(GoldenScreens, OpeningTitleFrame) {
    expectGolden("opening-title.txt", picture(record(showOpening, 1)));
}

TEST(GoldenScreens, OpeningCalculatorAndHint) {
    expectGolden("opening-calculator.txt", picture(record(showOpening)));
}

TEST(GoldenScreens, Farewell) {
    expectGolden("farewell.txt", picture(record([](Console& c) { showFarewell(c, "Zoe"); })));
}

}  // namespace

}  // namespace qx
