/*
 * Turns rows of text and their colour mask into runs once, at construction, and later plays those
 * runs to a console. A run only points into the caller's text or the shared blanks, so that text
 * must outlive the picture, its copies and the pictures composed from it. Beside the runs stands
 * one fit per row; the methods that return a changed picture copy it and alter only those fits.
 * Drawing takes the coloured or the colourless runs and writes them whole or, for a console that
 * fits to its window, row by row.
 */
#include "screens/picture.h"

#include <algorithm>

namespace qx {

namespace {

// Rows shorter than the picture are padded from here, a piece at a time.
constexpr std::string_view kBlanks =
    "                                                                                ";

// Only one break goes, so a literal that opens with two keeps a blank first row.
std::string_view withoutLeadingBreak(std::string_view text) {
    return !text.empty() && text.front() == '\n' ? text.substr(1) : text;
}

// The next row of a text of rows, taken off its front.
std::string_view takeRow(std::string_view& text) {
    // With no line break left, the size caps npos: the rest is the row, and the text becomes
    // empty, which ends the callers' loops.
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
    // Leaves `colour` unset, so the caller may read it only after true.
    default: return false;
    }
}

}  // namespace

// Adjacent text of one letter joins into one run, so drawing writes as few
// pieces as there are colour changes.
void Picture::add(char ink, std::string_view text, std::size_t row) {
    Run* last = runs_.empty() ? nullptr : &runs_.back();
    // Equal ink is not enough: the text must also follow the last run in memory, as one view has
    // to cover both. Rows "ab\ncd" under mask "W\nW" become a single run that starts in row 0.
    if (last && !last->isName && last->ink == ink && last->text.data() + last->text.size() == text.data())
        last->text = std::string_view(last->text.data(), last->text.size() + text.size());
    else
        runs_.push_back({ink, text, false, row});
}

Picture::Picture(std::string_view rows, std::string_view mask, std::size_t width, Shape shape) {
    Fit fit;
    if (shape == Shape::Drawing) fit.flow = Fit::Flow::Drawing;
    rows = withoutLeadingBreak(rows);
    mask = withoutLeadingBreak(mask);
    if (width == kWidestRow) width = widestRow(rows);
    for (std::size_t rowIndex = 0; !rows.empty(); ++rowIndex) {
        rowFits_.push_back(fit);
        std::size_t end = rows.find('\n');
        std::string_view lineBreak = end == std::string_view::npos ? std::string_view() : rows.substr(end, 1);
        std::string_view row = takeRow(rows);
        std::string_view maskRow = takeRow(mask);
        // Each row starts afresh, so an empty mask row sets no colour, whatever the row above
        // ended with.
        char ink = '.';
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (column < maskRow.size()) ink = maskRow[column];
            if (row[column] == '$')
                runs_.push_back({ink, {}, true, rowIndex});
            else
                add(ink, row.substr(column, 1), rowIndex);
        }
        // A row of 56 characters with width 60 gets 4 blanks; one already as wide gets none. The
        // name's slot counts as one character here, whatever the name's length.
        for (std::size_t left = width - std::min(width, row.size()); left > 0;) {
            std::size_t piece = std::min(left, kBlanks.size());
            runs_.push_back({ink, kBlanks.substr(0, piece), false, rowIndex});
            left -= piece;
        }
        // The line break goes with the row's last colour.
        if (!lineBreak.empty()) add(runs_.empty() || runs_.back().isName ? ink : runs_.back().ink, lineBreak, rowIndex);
    }
    joinWithoutColours();
}

void Picture::joinWithoutColours() {
    colourlessRuns_.clear();
    for (const Run& run : runs_) {
        Run* last = colourlessRuns_.empty() ? nullptr : &colourlessRuns_.back();
        // The name keeps a run of its own, because its text is known only when drawing.
        if (last && !last->isName && !run.isName && last->text.data() + last->text.size() == run.text.data())
            last->text = std::string_view(last->text.data(), last->text.size() + run.text.size());
        else
            colourlessRuns_.push_back(run);
    }
}

Picture::Picture(std::initializer_list<const Picture*> parts) {
    for (const Picture* part : parts) {
        std::size_t firstRow = rowFits_.size();
        for (Run run : part->runs_) {
            // Rows are renumbered to index the joined fits: after two parts of 6 rows each, row 0
            // of the third becomes row 12.
            run.row += firstRow;
            runs_.push_back(run);
        }
        rowFits_.insert(rowFits_.end(), part->rowFits_.begin(), part->rowFits_.end());
    }
    joinWithoutColours();
}

Picture Picture::keepingRows(std::size_t first, std::size_t last) const {
    Picture kept = *this;
    unsigned order = 0;
    // With 5 rows and rows 1 to 2 kept, row 4 gets 1, row 3 gets 2, and the next loop gives row 0
    // the 3.
    for (std::size_t row = rowFits_.size(); row-- > last + 1;) kept.rowFits_[row].givenUp = ++order;
    for (std::size_t row = 0; row < first; ++row) kept.rowFits_[row].givenUp = ++order;
    return kept;
}

Picture Picture::givingUp(std::initializer_list<std::size_t> rowsInOrder) const {
    Picture giving = *this;
    unsigned order = 0;
    // A row past the end is skipped without using up a number; a row named twice keeps the later
    // one.
    for (std::size_t row : rowsInOrder)
        if (row < giving.rowFits_.size()) giving.rowFits_[row].givenUp = ++order;
    return giving;
}

Picture Picture::shownFrom(unsigned columns) const {
    Picture shown = *this;
    for (Fit& fit : shown.rowFits_) fit.fromColumns = columns;
    return shown;
}

Picture Picture::shownBelow(unsigned columns) const {
    Picture shown = *this;
    for (Fit& fit : shown.rowFits_) fit.belowColumns = columns;
    return shown;
}

void Picture::draw(Console& console, std::string_view name, Accents accents) const {
    bool fitted = console.fitsToWindow();
    bool coloured = console.showsColours();
    bool anySet = false;
    Colour inForce = Colour::fBRIGHT_WHITE;
    Fit fitInForce;
    for (const Run& run : coloured ? runs_ : colourlessRuns_) {
        // Without a window the widest form of a drawing is the one shown.
        if (!fitted && rowFits_[run.row].belowColumns != 0) continue;
        Colour colour;
        // The first colour is set even if it is bright white, since what the console had in force
        // before is not known here.
        if (coloured && inkColour(run.ink, accents, colour) && (!anySet || colour != inForce)) {
            console.setTextColour(colour);
            inForce = colour;
            anySet = true;
        }
        if (fitted)
            drawFitted(console, run, name, fitInForce);
        else
            console.write(run.isName ? name : run.text);
    }
    // The last row's fit must not carry over to whatever is written next.
    if (fitInForce != Fit{}) console.setFit({});
}

void Picture::drawFitted(Console& console, const Run& run, std::string_view name, Fit& fitInForce) const {
    auto fitRow = [&](std::size_t row, Fit::Flow flow) {
        Fit fit = rowFits_[row];
        // Rows of a drawing keep their own flow, even for the name; only sentence rows take the
        // flow passed in.
        if (fit.flow == Fit::Flow::Sentence) fit.flow = flow;
        if (fit != fitInForce) console.setFit(fit);
        fitInForce = fit;
    };
    if (run.isName) {
        fitRow(run.row, Fit::Flow::Name);
        console.write(name);
        return;
    }
    std::string_view text = run.text;
    for (std::size_t row = run.row; !text.empty(); ++row) {
        // The piece includes its line break, or runs to the end if there is none: "ab\ncd" is
        // written as "ab\n" with this row's fit, then "cd" with the next row's.
        std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
        fitRow(row, Fit::Flow::Sentence);
        console.write(text.substr(0, end));
        text.remove_prefix(end);
    }
}

}  // namespace qx
