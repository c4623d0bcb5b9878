#include "terminal/screen.h"

#include <algorithm>

#include "terminal/escapes.h"
#include "text/grapheme.h"

namespace qx {

namespace {

// A screen is a few dozen lines; past this many without a clear the oldest
// are let go, long scrolled out of any window, rather than kept without
// bound.
constexpr std::size_t kMostLines = 1000;

}  // namespace

// Lays out one line, from a byte of it onward, on rows `columns` wide: moves
// the cursor and, given a screen, writes what shows into `out`; without
// one, it only measures.
class Screen::Layout {
public:
    Layout(const Line& line, Cursor& cursor, std::size_t columns, const TerminalWidths& widths,
           Screen* screen = nullptr, OutputBuffer* out = nullptr)
        : line_(line), text_(line.text), cursor_(cursor), columns_(columns), widths_(widths), screen_(screen), out_(out) {}

    void from(std::size_t at) {
        if (line_.drawing)
            cutAtEdge(at, text_.size());
        else
            wrap(at);
        if (line_.ended) {
            // The row may have been left already for what comes after the line.
            if (!cursor_.rowLeftEarly) newRow();
            cursor_.rowLeftEarly = cursor_.rowCut = false;
        } else if (cursor_.column >= columns_) {
            // A row filled to its last column: what comes next starts on the
            // next, and what more a drawing has of the row stays cut.
            bool cut = cursor_.rowCut || line_.drawing;
            leaveRowEarly();
            cursor_.rowCut = cut;
        }
    }

private:
    // A stretch of blanks between the words of a sentence.
    struct Gap {
        std::size_t start = 0, end = 0;
        std::size_t width() const { return end - start; }
    };

    void wrap(std::size_t at) {
        std::optional<Gap> gap;
        while (at < text_.size()) {
            Flow flow = flowAt(at);
            std::size_t end = at;
            if (isBlank(at)) {
                while (end < text_.size() && isBlank(end)) ++end;
                // Blanks where the row was left early are where it broke.
                if (!cursor_.rowLeftEarly) gap = Gap{at, end};
            } else if (flow == Flow::Typed) {
                while (end < text_.size() && flowAt(end) == Flow::Typed) ++end;
                if (gap) placeLastGap(*gap, false);
                gap.reset();
                cutAtEdge(at, end);
            } else {
                while (end < text_.size() && !isBlank(end) && flowAt(end) != Flow::Typed) ++end;
                placeWord(gap, at, end);
                gap.reset();
            }
            at = end;
        }
        if (gap) placeLastGap(*gap, line_.ended);
    }

    // A word goes on the row after the gap before it, or else at the start
    // of the next row, the gap left out; a word longer than a row is
    // broken where each row ends.
    void placeWord(const std::optional<Gap>& gap, std::size_t start, std::size_t end) {
        std::size_t width = widths_.columnsOf(text_.substr(start, end - start));
        std::size_t gapWidth = gap ? gap->width() : 0;
        if (cursor_.column + gapWidth + width <= columns_) {
            if (gap) put(gap->start, gap->end, gapWidth);
            put(start, end, width);
        } else if ((cursor_.column > 0 || gap) && width <= columns_) {
            if (cursor_.column > 0) newRow();
            put(start, end, width);
        } else {
            if (gap) placeLastGap(*gap, false);
            breakAtEdge(start, end);
        }
    }

    // Blanks that end what there is of the line: after a prompt, the cursor
    // stands after them, on the next row when they reach the edge; before a
    // line break, blanks that do not fit are not needed.
    void placeLastGap(const Gap& gap, bool lineEnds) {
        std::size_t end = cursor_.column + gap.width();
        if (end < columns_ || (lineEnds && end == columns_))
            put(gap.start, gap.end, gap.width());
        else if (!lineEnds)
            leaveRowEarly();
    }

    // Before the line ends: its break is made now.
    void leaveRowEarly() {
        newRow();
        cursor_.rowLeftEarly = true;
    }

    // A character wider than a whole row (a wide one in a window one column
    // wide) cannot be shown, and is left out.
    void breakAtEdge(std::size_t at, std::size_t end) {
        while (at < end) {
            std::size_t length = graphemeLength(text_.substr(at, end - at));
            std::size_t width = widths_.columnsOf(text_.substr(at, length));
            if (cursor_.column + width > columns_ && cursor_.column > 0) newRow();
            if (width <= columns_) put(at, at + length, width);
            at += length;
        }
    }

    // What reaches past the edge is left out; a wide character that would
    // not fit whole is left out whole.
    void cutAtEdge(std::size_t at, std::size_t end) {
        std::size_t width = widths_.columnsOf(text_.substr(at, end - at));
        if (!cursor_.rowCut && cursor_.column + width <= columns_) return put(at, end, width);
        while (at < end && !cursor_.rowCut) {
            std::size_t length = graphemeLength(text_.substr(at, end - at));
            width = widths_.columnsOf(text_.substr(at, length));
            cursor_.rowCut = cursor_.column + width > columns_;
            if (!cursor_.rowCut) put(at, at + length, width);
            at += length;
        }
    }

    void newRow() {
        if (out_) *out_ += '\n';
        cursor_.column = 0;
        ++cursor_.row;
        cursor_.rowCut = false;
        cursor_.rowLeftEarly = false;
    }

    // The bytes from `at` to `end`, `width` columns, each piece in its colour.
    // A joiner that ends a character joins nothing and is left out: some
    // terminals would join the next character written to it.
    void put(std::size_t at, std::size_t end, std::size_t width) {
        cursor_.column += width;
        cursor_.rowLeftEarly = false;
        if (!out_) return;
        constexpr std::string_view kJoiner = "\u200d";
        if (text_.substr(at, end - at).find(kJoiner) == std::string_view::npos) return write(at, end);
        while (at < end) {
            std::size_t length = graphemeLength(text_.substr(at, end - at));
            write(at, at + shownPart(text_.substr(at, length)).size());
            at += length;
        }
    }

    // The bytes from `at` to `end`, each piece in its colour.
    void write(std::size_t at, std::size_t end) {
        while (at < end) {
            std::size_t piece = pieceAt(at);
            std::size_t pieceEnd = piece + 1 < line_.pieces.size() ? line_.pieces[piece + 1].start : text_.size();
            std::size_t stop = std::min(end, pieceEnd);
            screen_->showColour(*out_, line_.pieces[piece].colour);
            out_->append(text_.substr(at, stop - at));
            at = stop;
        }
    }

    bool isBlank(std::size_t at) { return text_[at] == ' ' && flowAt(at) == Flow::Sentence; }
    Flow flowAt(std::size_t at) { return line_.pieces[pieceAt(at)].flow; }

    // The piece the byte falls in. The layout moves forward, so the search
    // starts from the last piece found.
    std::size_t pieceAt(std::size_t at) {
        const std::vector<Piece>& pieces = line_.pieces;
        if (pieces[piece_].start > at) piece_ = 0;
        while (piece_ + 1 < pieces.size() && pieces[piece_ + 1].start <= at) ++piece_;
        return piece_;
    }

    const Line& line_;
    std::string_view text_;
    Cursor& cursor_;
    std::size_t columns_;
    const TerminalWidths& widths_;
    Screen* screen_;
    OutputBuffer* out_;
    std::size_t piece_ = 0;
};

void Screen::add(std::string_view text, std::optional<Colour> colour, const Fit& fit) {
    Flow flow = fit.flow == Fit::Flow::Drawing ? Flow::Drawing : fit.flow == Fit::Flow::Name ? Flow::Name : Flow::Sentence;
    for (std::size_t lineBreak; (lineBreak = text.find('\n')) != std::string_view::npos;) {
        Line& line = lines_.back();
        append(line, text.substr(0, lineBreak), colour, flow, fit);
        takeFit(line, fit);  // an empty line fits as its line break does
        line.ended = true;
        lines_.emplace_back();
        letOldLinesGo();
        text.remove_prefix(lineBreak + 1);
    }
    append(lines_.back(), text, colour, flow, fit);
}

void Screen::addTyped(std::string_view shown, std::optional<Colour> colour) {
    Line& line = lines_.back();
    append(line, shown, colour, Flow::Typed, {});
    if (shown_.line == lines_.size() - 1 && shown_.at + shown.size() == line.text.size()) {
        shown_.at = line.text.size();
        shown_.cursor.column += widths_.columnsOf(shown);
        // A row the prompt left early holds the typed line now: the line's
        // break still makes a row of its own.
        if (!shown.empty()) shown_.cursor.rowLeftEarly = false;
    }
}

// A line fits a window as the first text written on it does.
void Screen::takeFit(Line& line, const Fit& fit) {
    if (line.fitSet) return;
    line.fit = fit;
    line.fitSet = true;
}

void Screen::append(Line& line, std::string_view text, std::optional<Colour> colour, Flow flow, const Fit& fit) {
    if (text.empty()) return;
    takeFit(line, fit);
    line.drawing = line.drawing || flow == Flow::Drawing;
    if (line.pieces.empty() || line.pieces.back().colour != colour || line.pieces.back().flow != flow)
        line.pieces.push_back({line.text.size(), colour, flow});
    line.text.append(text);
}

void Screen::clear(std::optional<Colour> colour) {
    lines_.assign(1, Line{});
    clearedIn_ = colour;
    shown_ = {};
}

void Screen::showCleared(OutputBuffer& out, std::string_view clear) {
    showColour(out, clearedIn_);  // the screen is erased in the colour's background
    out += clear;
    shown_ = {};
}

void Screen::showColour(OutputBuffer& out, std::optional<Colour> colour) {
    if (!colours_ || !colour || colour == colourShown_) return;
    out += escapes::onBlack(*colour);
    colourShown_ = colour;
}

bool Screen::showsIn(const Line& line, std::size_t columns) const {
    return line.fit.fromColumns <= columns && (line.fit.belowColumns == 0 || columns < line.fit.belowColumns);
}

std::vector<bool> Screen::leftOut(WindowSize size) const {
    std::size_t first = shown_.line, count = lines_.size() - first;
    std::vector<bool> left(count);
    std::vector<std::size_t> rowsOf(count);
    Cursor cursor = shown_.cursor;
    for (std::size_t i = 0; i < count; ++i) {
        const Line& line = lines_[first + i];
        left[i] = !showsIn(line, size.columns);
        if (left[i]) continue;
        std::size_t rowBefore = cursor.row;
        Layout(line, cursor, size.columns, widths_).from(i == 0 ? shown_.at : 0);
        rowsOf[i] = cursor.row - rowBefore;
    }
    std::size_t rows = cursor.row + 1;  // the row the cursor ends on counts
    if (rows <= size.rows) return left;
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < count; ++i) {
        bool whole = i > 0 || shown_.at == 0;
        if (whole && !left[i] && lines_[first + i].fit.givenUp > 0) candidates.push_back(i);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
        return lines_[first + a].fit.givenUp < lines_[first + b].fit.givenUp;
    });
    for (std::size_t i : candidates) {
        if (rows <= size.rows) break;
        left[i] = true;
        rows -= rowsOf[i];
    }
    return left;
}

void Screen::show(OutputBuffer& out, WindowSize size) {
    for (std::size_t i = shown_.line; i < lines_.size(); ++i)
        widths_.learn(std::string_view(lines_[i].text).substr(i == shown_.line ? shown_.at : 0), size.columns);
    std::vector<bool> left = leftOut(size);
    for (std::size_t i = shown_.line; i < lines_.size(); ++i) {
        if (left[i - shown_.line]) continue;
        Layout(lines_[i], shown_.cursor, size.columns, widths_, this, &out).from(i == shown_.line ? shown_.at : 0);
    }
    shown_.line = lines_.size() - 1;
    shown_.at = lines_.back().text.size();
}

void Screen::letOldLinesGo() {
    if (lines_.size() <= kMostLines) return;
    lines_.pop_front();
    if (shown_.line > 0)
        --shown_.line;
    else
        shown_.at = 0;
}

}  // namespace qx
