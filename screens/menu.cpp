// The operator menu: a greeting, a snail whose shell holds the ten operator
// labels, and the instruction line.

#include <string_view>

#include "console/palette.h"
#include "screens/screens.h"

namespace {

// A drawing row with a label set into it. The label is stored with the blanks
// around it, which are written in the label's colour.
struct LabelRow {
    std::string_view left;
    std::string_view label;
    std::string_view right;
};

constexpr std::string_view kTopRow = "                                    _.-'''''''''''-._";

// In the order of the operator table, Add at the top.
constexpr LabelRow kLabelRows[] = {
    {"                                .-''      ", "Add (+)    ", "''-.   "},
    {"                             .-'         ", "Subtract (-)    ", "'-.  "},
    {"                           .'     ", "      Multiply (*)     ", "   '."},
    {"                          /              ", "Division (/)      ", "   \\"},
    {"                         |    ", "       Modulus (%)        ", "      |"},
    {"                         |          ", "Absolute Value (a)      ", "  | "},
    {"                         |       ", "Square Root (s)    ", "_.--._    | "},
    {"                         |        ", "Ceiling (c)   ", " .'  _   '.   | "},
    {"                         |         ", "Floor (f)   ", " /  .' '.   \\  | "},
    {"                          \\        ", "Power (p)  ", "  |  |  @|   | / "},
};

constexpr std::string_view kLowerRows[] = {
    "       o     o             \\                    \\  '.__.'  /  ",
    "        \\   /               '-.._________________'-.____.-'",
    "      .-'''''-.''''''''''''''                       .-' ",
    "     /         \\                                  .'",
    "    |  \\_____/  |                                 | ",
    "     \\         /                                  |",
    "      '.     .'                                   | ",
    "        '---'-------......______________......---'  ",
    "              /   /                    /   /          ",
    "            _/   /_                  _/   /_          ",
    "           (______)                 (______)       ",
};

}  // namespace

void showMenuScreen(Console& console, std::ostream& out, const std::string& name) {
    writeText(out, "Hello, ");
    writeInColour(console, out, fBRIGHT_GREEN, name);
    writeInColour(console, out, fBRIGHT_WHITE, "!\n\n");
    writeLine(out, kTopRow);
    for (const LabelRow& row : kLabelRows) {
        writeText(out, row.left);
        writeInColour(console, out, fYELLOW, row.label);
        writeInColour(console, out, fBRIGHT_WHITE, row.right);
        writeLine(out, "");
    }
    for (std::string_view row : kLowerRows) writeLine(out, row);
    writeText(out, "\nPlease select the abbreviation in the brackets of each operator from above.\n\n");
}
