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
// blanks need not stand in the source. A picture is a drawing, whose rows a
// narrow window cuts at its edge, or sentences, which wrap.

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

    // Writes the picture, setting a colour only where the mask changes.
    void draw(Console& console, std::string_view name = {}, Accents accents = {}) const;

private:
    // A stretch of text in the colour of one letter, or the name's slot.
    struct Run {
        char ink;
        std::string_view text;
        bool isName;
        bool drawn;  // part of a drawing, not a sentence
    };

    void add(char ink, std::string_view text, bool drawn);

    std::vector<Run> runs_;
};

}  // namespace qx
