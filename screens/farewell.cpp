// The farewell: a sign that says goodbye to the user by name, held by a
// cheerful figure peeking over its top edge, drawn three times with a blink.

#include <string_view>
#include <vector>

#include "console/palette.h"
#include "screens/screens.h"

namespace {

// A segment drawn in whatever colour the previous one left.
constexpr std::int32_t kColourInForce = -1;

struct Segment {
    std::int32_t colour;
    std::string_view text;
};

using Row = std::vector<Segment>;

const Row kBlankSide = {{fTEAL, "|                                                     | "}};

// The rows above the name row, and those below it.
const std::vector<Row> kTop = {
    {},
    {{kColourInForce, "                         \\\\|//                               "}},
    {{kColourInForce, "                        ( ^ ^ )                              "}},
    {{fTEAL, "+------------------"}, {fBRIGHT_WHITE, "(mmm)"}, {fTEAL, "--"},
     {fBRIGHT_WHITE, "\\_/"}, {fTEAL, "--"}, {fBRIGHT_WHITE, "(mmm)"},
     {fTEAL, "------------------+  "}},
    kBlankSide,
};

const std::vector<Row> kBottom = {
    kBlankSide,
    {{fTEAL, "|          "}, {fYELLOW, "Thanks for using this calculator!          "}, {fTEAL, "| "}},
    kBlankSide,
    {{fTEAL, "|                    "}, {fBRIGHT_WHITE, " ___ "},
     {fTEAL, "                            |   "}},
    {{fTEAL, "|                    "}, {fBRIGHT_WHITE, "(___)   _____                    "},
     {fTEAL, "|   "}},
    {{fTEAL, "+---------------------"}, {fBRIGHT_WHITE, "| |"}, {fTEAL, "----"},
     {fBRIGHT_WHITE, "|   |"}, {fTEAL, "--------------------+   "}},
    {{fBRIGHT_WHITE, "                       |_|    | |                        "}},
    {{fBRIGHT_WHITE, "                             |_|                       "}},
    {},
};

void drawRows(Console& console, std::ostream& out, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        for (const Segment& segment : row) {
            if (segment.colour != kColourInForce) console.setTextColour(segment.colour);
            writeText(out, segment.text);
        }
        writeLine(out, "");
    }
}

void drawFrame(Console& console, std::ostream& out, const std::string& name) {
    drawRows(console, out, kTop);
    writeInColour(console, out, fTEAL, "|                      ");
    writeInColour(console, out, fYELLOW, "Goodbye, ");
    writeInColour(console, out, fBRIGHT_GREEN, name);
    writeInColour(console, out, fYELLOW, "!");
    writeInColour(console, out, fTEAL, "                  |   \n");
    drawRows(console, out, kBottom);
}

}  // namespace

void showFarewell(Console& console, std::ostream& out, const std::string& name) {
    console.setCursorVisible(false);
    console.clearScreen();
    drawFrame(console, out, name);
    for (int blink = 0; blink < 2; ++blink) {
        console.sleepMs(300);
        console.clearScreen();
        console.sleepMs(300);
        drawFrame(console, out, name);
    }
    console.sleepMs(300);
    console.setCursorVisible(true);
}
