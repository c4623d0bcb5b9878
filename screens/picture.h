#pragma once
// A picture stored as it appears on the screen: its rows as drawn, and beside
// them a mask of the same shape that names each cell's colour by a letter:
//
//   W bright white   Y yellow        G bright green   T teal
//   R bright red     P bright purple w white (grey)
//   a b  the two colours the show gives this drawing of it
//   .    the colour in force: none is set
//
// A mask row may stop early: its last letter holds to the end of the row. A
// '$' in the rows is the slot where the user's name goes, in the colour its
// mask cell names. Every row is written with its line break. A picture may
// give a width, or ask for the width of its widest row: its rows are
// written padded with blanks to it, in the row's last colour, so trailing
// blanks need not stand in the source.
//
// A picture is a drawing, whose rows a narrow window cuts at its edge, or
// sentences, which wrap between words. A drawing may give up some of its
// rows in a window too short for its screen, and may be shown only in
// windows of some widths, beside a narrow form of it for the others.

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/palette.h"

namespace qx {

struct Accents {
    Colour a = Colour::fBRIGHT_WHITE;
    Colour b = Colour::fBRIGHT_WHITE;
};

class Picture {
public:
    enum class Shape { Drawing, Sentence };
    // `rows` and `mask` as raw string literals: a line break right after the
    // opening quote is not part of them.
    Picture(std::string_view rows, std::string_view mask, std::size_t width = 0, Shape shape = Shape::Drawing);
    static constexpr std::size_t kWidestRow = static_cast<std::size_t>(-1);
    // The parts drawn one below the other, as one picture.
    Picture(std::initializer_list<const Picture*> parts);

    // The same drawing, whose rows from `first` to `last` (counted from 0)
    // are kept in a window too short for its screen; the others are given
    // up, those below from the bottom up, then those above from the top.
    Picture keepingRows(std::size_t first, std::size_t last) const;
    // The same drawing, whose rows named (counted from 0) are given up in
    // that order in a window too short for its screen; the others are kept.
    Picture givingUp(std::initializer_list<std::size_t> rowsInOrder) const;
    // The same picture, shown only in windows at least `columns` wide, or
    // only in those narrower.
    Picture shownFrom(unsigned columns) const;
    Picture shownBelow(unsigned columns) const;

    // Writes the picture, setting a colour only where the mask changes.
    void draw(Console& console, std::string_view name = {}, Accents accents = {}) const;

private:
    // A stretch of text in the colour of one letter, or the name's slot. It
    // may reach over several rows.
    struct Run {
        char ink;
        std::string_view text;
        bool isName;
        std::size_t row;  // the row it starts in
    };

    void add(char ink, std::string_view text, std::size_t row);
    // Makes the runs a console without colours is given: adjacent text
    // joined whatever its colour.
    void joinWithoutColours();
    // Writes the runs row by row, each row's fit set where it changes.
    void drawFitted(Console& console, const Run& run, std::string_view name, Fit& fitInForce) const;

    std::vector<Run> runs_;
    std::vector<Run> colourlessRuns_;
    std::vector<Fit> rowFits_;  // how each row fits a window
};

}  // namespace qx
