// The operator menu: a greeting, a snail whose shell holds the ten operator
// labels, and the instruction line.

#include "console/palette.h"
#include "screens/screens.h"

namespace {

// A drawing row with a label set into it. The label is stored with the blanks
// around it, which are written in the label's colour.
struct LabelRow {
    const char* left;
    const char* label;
    const char* right;
};

const char* const kTopRow = "                                    _.-'''''''''''-._";

// In the order of the operator table, Add at the top.
const LabelRow kLabelRows[] = {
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

const char* const kLowerRows[] = {
    "       o     o             \\                    \\  '.__.'  /  ",
    "        \\   /               '-.._________________'-.____.-'",
    "      .-'''''-.''''''''''''''                       .-' ",
    "     /  ^   ^  \\                                  .'",
    "    |    ___    |                                 | ",
    "     \\   \\_/   /                                  |",
    "      '.     .'                                   | ",
    "        '---'-------......______________......---'  ",
    "              /   /                    /   /          ",
    "            _/   /_                  _/   /_          ",
    "           (______)                 (______)       ",
};

}  // namespace

void showMenuScreen(Console& console, std::ostream& out, const std::string& name) {
    out << "Hello, ";
    writeInColour(console, out, fBRIGHT_GREEN, name);
    writeInColour(console, out, fBRIGHT_WHITE, "!\n\n");
    out << kTopRow << '\n';
    for (const LabelRow& row : kLabelRows) {
        out << row.left;
        writeInColour(console, out, fYELLOW, row.label);
        writeInColour(console, out, fBRIGHT_WHITE, row.right);
        out << '\n';
    }
    for (const char* row : kLowerRows) out << row << '\n';
    out << "\nPlease select the abbreviation in the brackets of each operator from above.\n\n";
}
