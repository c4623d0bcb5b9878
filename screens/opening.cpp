// The opening show: the title flashes four times in alternating colours beside
// a flower, then a pocket calculator appears with a hint about the window.

#include <string_view>

#include "console/palette.h"
#include "screens/screens.h"

namespace {

// "The QX" and "Calculator" in FIGlet's big font, each row set in its margin
// and padded with blanks.
constexpr std::string_view kTitleBanner[] = {
    "              _______ _             ____  __   __",
    "             |__   __| |           / __ \\ \\ \\ / /",
    "                | |  | |__   ___  | |  | | \\ V / ",
    "                | |  | '_ \\ / _ \\ | |  | |  > <  ",
    "                | |  | | | |  __/ | |__| | / . \\ ",
    "                |_|  |_| |_|\\___|  \\___\\_\\/_/ \\_\\",
};

constexpr std::string_view kWordBanner[] = {
    "             _____      _            _       _              ",
    "            / ____|    | |          | |     | |             ",
    "           | |     __ _| | ___ _   _| | __ _| |_ ___  _ __  ",
    "           | |    / _` | |/ __| | | | |/ _` | __/ _ \\| '__| ",
    "           | |___| (_| | | (__| |_| | | (_| | || (_) | |    ",
    "            \\_____\\__,_|_|\\___|\\__,_|_|\\__,_|\\__\\___/|_|    ",
    "",
};

constexpr std::string_view kFlower[] = {
    "                                    .-.        ",
    "                                 .-(   )-.     ",
    "                                (  .' '.  )    ",
    "                               (__(  @  )__)   ",
    "                                (  '._.'  )    ",
    "                                 '-(   )-'     ",
    "                                    '-'        ",
    "                              .--.   |   .--.  ",
    "                             (    '-.|.-'    ) ",
    "                              '--.__ | __.--'  ",
    "                           __________|_________",
};

constexpr std::string_view kCalculator[] = {
    "                       .---------------------.",
    "                       |  _________________  |",
    "                       | |               0.| |",
    "                       | |_________________| |",
    "                       |  ___ ___ ___   ___  |",
    "                       | | 7 | 8 | 9 | | + | |",
    "                       | |___|___|___| |___| |",
    "                       | | 4 | 5 | 6 | | - | |",
    "                       | |___|___|___| |___| |",
    "                       | | 1 | 2 | 3 | | x | |",
    "                       | |___|___|___| |___| |",
    "                       | | . | 0 | = | | / | |",
    "                       | |___|___|___| |___| |",
    "                       '---------------------'",
    "",
};

template <std::size_t Rows>
void writeRows(std::ostream& out, const std::string_view (&rows)[Rows]) {
    for (std::string_view row : rows) writeLine(out, row);
}

void writeTitleFrame(Console& console, std::ostream& out, std::int32_t titleColour,
                     std::int32_t wordColour) {
    console.setTextColour(titleColour);
    writeRows(out, kTitleBanner);
    console.setTextColour(wordColour);
    writeRows(out, kWordBanner);
    console.setTextColour(fBRIGHT_RED);
    writeRows(out, kFlower);
}

}  // namespace

void showOpening(Console& console, std::ostream& out) {
    // The first frame is drawn from wherever the cursor stands.
    console.setCursorVisible(false);
    for (int frame = 0; frame < 4; ++frame) {
        bool purpleTitle = frame % 2 == 0;
        writeTitleFrame(console, out, purpleTitle ? fBRIGHT_PURPLE : fBRIGHT_GREEN,
                        purpleTitle ? fBRIGHT_GREEN : fBRIGHT_PURPLE);
        bool last = frame == 3;
        console.sleepMs(last ? 1000 : 300);
        console.clearScreen();
        if (!last) console.sleepMs(300);
    }
    console.setTextColour(fWHITE);
    console.sleepMs(500);
    writeRows(out, kCalculator);
    console.sleepMs(300);

    writeInColour(console, out, fBRIGHT_WHITE, "Please maximize the window for best effect ");
    writeInColour(console, out, fYELLOW, "right now");
    writeInColour(console, out, fBRIGHT_WHITE, ".\n\n");
    console.sleepMs(300);
    console.setCursorVisible(true);
}
