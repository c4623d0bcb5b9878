#include "screens/picture.h"

#include <algorithm>

namespace qx {

namespace {

// Rows shorter than the picture are padded from here, a piece at a time.
constexpr std::string_view kBlanks =
    "                                                                                ";

std::string_view withoutLeadingBreak(std::string_view text) {
    return !text.empty() && text.front() == '\n' ? text.substr(1) : text;
}

// The next row of a text of rows, taken off its front.
std::string_view takeRow(std::string_view& text) {
    std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view row = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    return row;
}

std::size_t widestRow(std::string_view rows) {
    std::size_t widest = 0;
    while (!rows.empty()) widest = std::max(widest, takeRow(rows).size());
    return widest;
}

// The colour a mask letter sets; false for the colour in force.
bool inkColour(char ink, Accents accents, Colour& colour) {
    switch (ink) {
    case 'W': colour = Colour::fBRIGHT_WHITE; return true;
    case 'Y': colour = Colour::fYELLOW; return true;
    case 'G': colour = Colour::fBRIGHT_GREEN; return true;
    case 'T': colour = Colour::fTEAL; return true;
    case 'R': colour = Colour::fBRIGHT_RED; return true;
    case 'P': colour = Colour::fBRIGHT_PURPLE; return true;
    case 'w': colour = Colour::fWHITE; return true;
    case 'a': colour = accents.a; return true;
    case 'b': colour = accents.b; return true;
    default: return false;
    }
}

}  // namespace

// Adjacent text of one letter joins into one run, so drawing writes as few
// pieces as there are colour changes.
void Picture::add(char ink, std::string_view text, bool drawn) {
    Run* last = runs_.empty() ? nullptr : &runs_.back();
    if (last && !last->isName && last->ink == ink && last->text.data() + last->text.size() == text.data())
        last->text = std::string_view(last->text.data(), last->text.size() + text.size());
    else
        runs_.push_back({ink, text, false, drawn});
}

Picture::Picture(std::string_view rows, std::string_view mask, std::size_t width, Shape shape) {
    bool drawn = shape == Shape::Drawing;
    rows = withoutLeadingBreak(rows);
    mask = withoutLeadingBreak(mask);
    if (width == kWidestRow) width = widestRow(rows);
    while (!rows.empty()) {
        std::size_t end = rows.find('\n');
        std::string_view lineBreak = end == std::string_view::npos ? std::string_view() : rows.substr(end, 1);
        std::string_view row = takeRow(rows);
        std::string_view maskRow = takeRow(mask);
        char ink = '.';
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (column < maskRow.size()) ink = maskRow[column];
            if (row[column] == '$')
                runs_.push_back({ink, {}, true, drawn});
            else
                add(ink, row.substr(column, 1), drawn);
        }
        for (std::size_t left = width - std::min(width, row.size()); left > 0;) {
            std::size_t piece = std::min(left, kBlanks.size());
            runs_.push_back({ink, kBlanks.substr(0, piece), false, drawn});
            left -= piece;
        }
        // The line break goes with the row's last colour.
        if (!lineBreak.empty()) add(runs_.empty() || runs_.back().isName ? ink : runs_.back().ink, lineBreak, drawn);
    }
}

Picture::Picture(std::initializer_list<const Picture*> parts) {
    for (const Picture* part : parts) runs_.insert(runs_.end(), part->runs_.begin(), part->runs_.end());
}

void Picture::draw(Console& console, std::string_view name, Accents accents) const {
    bool anySet = false, drawing = false;
    Colour inForce = Colour::fBRIGHT_WHITE;
    for (const Run& run : runs_) {
        if (run.drawn != drawing) {
            if (run.drawn) console.startDrawing();
            else console.endDrawing();
            drawing = run.drawn;
        }
        Colour colour;
        if (inkColour(run.ink, accents, colour) && (!anySet || colour != inForce)) {
            console.setTextColour(colour);
            inForce = colour;
            anySet = true;
        }
        console.write(run.isName ? name : run.text);
    }
    if (drawing) console.endDrawing();
}

}  // namespace qx
