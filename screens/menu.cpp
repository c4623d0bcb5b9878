// The operator menu: a greeting, a snail whose spiral shell holds the ten
// operator labels, and the instruction line.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "calculator/operators.h"
#include "screens/picture.h"
#include "screens/screens.h"

namespace qx {

namespace {

// The greeting and the instruction are sentences, which wrap in a narrow
// window; the snail is a drawing, cut at the window's edge. The labels
// stand in the shell with the blanks around them, which are written in
// yellow too.
constexpr std::string_view kGreetingRows = R"(
Hello, $!

)";
constexpr std::string_view kGreetingMask = R"(
.......GW

)";

constexpr std::string_view kShellRows = R"(
                                    _.-'''''''''''-._
                                .-''      Add (+)    ''-.   
                             .-'         Subtract (-)    '-.  
                           .'           Multiply (*)        '.
                          /              Division (/)         \
                         |           Modulus (%)              |
                         |          Absolute Value (a)        | 
                         |       Square Root (s)    _.--._    | 
                         |        Ceiling (c)     .'  __  '.  | 
                         |         Floor (f)     /  .'  '.  \ | 
                          \        Power (p)     |  |  @)  |  /
       o     o             \                    \  '.___.'  / 
        \   /               '-.._________________'-.____.-'
      .-'''''-.''''''''''''''                       .-' 
     /         \                                  .'
    |  \_____/  |                                 | 
     \         /                                  |
      '.     .'                                   | 
        '---'-------......______________......---'  
              \  /                    \  /            
             (    )                  (    )           
              '--'                    '--'         
)";

constexpr std::string_view kShellMask = R"(
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYYYYYYYYYYYWWWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYYYYYYYYYYYYYYYYWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYYYYYYYYYYYYYYYYYYYYYYYWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYYYYYYYYYYYYYYYYYYWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYYYYYYYYYYYYYYYYYYYWWWWWWWWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYYYYYYYYYYYYYYWWWWWWWWWWWWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYYYYYYYYYYYYWWWWWWWWWWWWWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYYYYYYYYYYYWWWWWWWWWWWWWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW
)";

constexpr std::string_view kInstructionRows = R"(

Please select the abbreviation in the brackets of each operator from above.

)";
constexpr std::string_view kInstructionMask = R"(

W

)";

// The row of the picture, counted from 0 after the opening line break.
constexpr std::string_view rowOf(std::string_view rows, std::size_t index) {
    std::size_t start = 1;
    for (; index > 0; --index) start = rows.find('\n', start) + 1;
    return rows.substr(start, rows.find('\n', start) - start);
}

// The shell's rows of the labels: one for each operator, in the table's order.
constexpr std::size_t kFirstLabelRow = 1;  // after the shell's top
constexpr std::size_t kLastLabelRow = kFirstLabelRow + std::size(kOperators) - 1;

constexpr bool showsTheOperatorTable() {
    for (std::size_t i = 0; i < std::size(kOperators); ++i)
        if (rowOf(kShellRows, kFirstLabelRow + i).find(kOperators[i].label) == std::string_view::npos) return false;
    return true;
}
static_assert(showsTheOperatorTable(), "the menu must show the operator table's labels in order");

// The columns the labels reach to in the shell: a narrower window shows the
// operators as a plain list instead, where every code can be read.
constexpr unsigned labelsEnd() {
    std::size_t end = 0;
    for (std::size_t i = 0; i < std::size(kOperators); ++i) {
        std::string_view label = kOperators[i].label;
        end = std::max(end, rowOf(kShellRows, kFirstLabelRow + i).find(label) + label.size());
    }
    return static_cast<unsigned>(end);
}
constexpr unsigned kLabelsEnd = labelsEnd();

// The list: each label on a row of its own, in the table's order, and a
// mask that makes them yellow.
constexpr std::string_view kListIndent = "  ";

std::string listRows() {
    std::string rows = "\n";
    for (const Operator& op : kOperators) rows.append(kListIndent).append(op.label).append("\n");
    return rows;
}

std::string listMask() {
    std::string mask = "\n";
    for (std::size_t i = 0; i < std::size(kOperators); ++i) mask += "Y\n";
    return mask;
}

const std::string kListRows = listRows();
const std::string kListMask = listMask();

const Picture kGreeting(kGreetingRows, kGreetingMask, 0, Picture::Shape::Sentence);
// In a window too short for the whole menu the snail gives up its body,
// from the feet up, then the top of its shell: the labels stay.
const Picture kShell =
    Picture(kShellRows, kShellMask).keepingRows(kFirstLabelRow, kLastLabelRow).shownFrom(kLabelsEnd);
const Picture kList = Picture(kListRows, kListMask).shownBelow(kLabelsEnd);
const Picture kInstruction(kInstructionRows, kInstructionMask, 0, Picture::Shape::Sentence);
const Picture kMenu{&kGreeting, &kShell, &kList, &kInstruction};

}  // namespace

void showMenuScreen(Console& console, const std::string& name) { kMenu.draw(console, name); }

}  // namespace qx
