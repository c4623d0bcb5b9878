#pragma once
// Test fixture: a terminal window of a given size, as far as the program
// drives it, that is also the program's output. It takes printable text,
// each character as wide as its profile says (by default as the program
// counts it), with the usual
// auto-margin (a character that does not fit on the row goes to the next,
// which it notes as a wrap); a line break as CR LF, as the terminal's
// output modes make it; CR; the colours (SGR); home, erase the screen,
// erase to the end of the row, cursor right, save and restore the cursor,
// and the cursor shown or hidden. It answers the position request
// (ESC [ 6 n) and the device attributes request (ESC [ c) into `answers`,
// as a terminal does on its input, unless it is silent. Past the last row it scrolls, and what
// leaves the top is gone, as on the alternate screen. Anything else is
// noted as unexpected.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "terminal/output_buffer.h"
#include "text/grapheme.h"
#include "text/width.h"
#include "width_profile.h"

namespace qx {

class ModelTerminal : public Output {
public:
    ModelTerminal(unsigned columns, unsigned rows, WidthProfile profile = {}, bool silent = false)
        : profile_(std::move(profile)), silent_(silent) {
        resize(columns, rows);
    }

    // The window changes its size: the rows are cut or padded, as a
    // terminal with no reflow does, and the cursor kept within them.
    void resize(unsigned columns, unsigned rows) {
        size_ = {columns, rows};
        cells_.resize(rows);
        for (std::vector<Cell>& row : cells_) row.resize(columns);
        row_ = std::min<std::size_t>(row_, rows - 1);
        column_ = std::min<std::size_t>(column_, columns - 1);
    }

    int writeAll(std::string_view bytes) override {
        written += bytes;
        ++writes;
        while (!bytes.empty()) bytes.remove_prefix(take(bytes));
        return 0;
    }
    std::optional<WindowSize> windowSize() override {
        ++sizeAsked;
        return size_;
    }

    // Each row as shown, without its trailing blanks.
    std::vector<std::string> rows() const {
        std::vector<std::string> shown;
        for (const std::vector<Cell>& row : cells_) {
            std::string text;
            for (const Cell& cell : row)
                if (!cell.covered) text += cell.text.empty() ? " " : cell.text;
            shown.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
        }
        return shown;
    }
    // All the rows as one text, a line break after each.
    std::string text() const {
        std::string all;
        for (const std::string& row : rows()) all += row + "\n";
        return all;
    }
    // The SGR foreground (30 to 37, 90 to 97) of the first cell that shows
    // the text, found row by row; 0 when it has none, -1 when the text is
    // not on a row.
    int colourOf(std::string_view text) const {
        for (std::size_t row = 0; row < cells_.size(); ++row) {
            std::size_t at = rows()[row].find(text);
            if (at == std::string::npos) continue;
            std::size_t column = 0, shown = 0;
            for (; column < cells_[row].size(); ++column) {
                if (cells_[row][column].covered) continue;
                std::size_t length = cells_[row][column].text.empty() ? 1 : cells_[row][column].text.size();
                if (shown >= at) break;
                shown += length;
            }
            return cells_[row][column].colour;
        }
        return -1;
    }

    std::size_t cursorRow() const { return row_; }
    std::size_t cursorColumn() const { return column_; }
    bool cursorHidden() const { return cursorHidden_; }

    std::string written;        // every byte, in order
    int writes = 0;             // how many writes brought them
    int sizeAsked = 0;          // how many times the window's size was asked
    bool wrapped = false;       // a character went to the next row by itself
    std::string unexpected;     // what it does not understand
    std::string answers;        // what it answered, not yet read

    // The columns the characters of a row take, up to its last that is not
    // blank.
    std::size_t usedColumns(std::size_t row) const {
        std::size_t used = 0;
        for (std::size_t column = 0; column < cells_[row].size(); ++column)
            if (!cells_[row][column].text.empty() && cells_[row][column].text != " ") used = column + 1;
        for (; used < cells_[row].size() && cells_[row][used].covered;) ++used;
        return used;
    }

private:
    struct Cell {
        std::string text;  // empty: blank
        int colour = 0;
        bool covered = false;  // the right half of a wide character
    };

    std::size_t take(std::string_view bytes) {
        unsigned char first = bytes[0];
        if (first == '\n') {  // as CR LF
            column_ = 0;
            pendingWrap_ = false;
            lineFeed();
            return 1;
        }
        if (first == '\r') {
            column_ = 0;
            pendingWrap_ = false;
            return 1;
        }
        if (first == 0x1b) return escape(bytes);
        if (first < 0x20 || first == 0x7f) {
            unexpected += bytes.substr(0, 1);
            return 1;
        }
        std::size_t length = graphemeLength(bytes);
        put(std::string(bytes.substr(0, length)));
        return length;
    }

    std::size_t escape(std::string_view bytes) {
        if (bytes.size() >= 2 && (bytes[1] == '7' || bytes[1] == '8')) {
            if (bytes[1] == '7') saved_ = {row_, column_};
            else std::tie(row_, column_) = saved_;
            pendingWrap_ = false;
            return 2;
        }
        if (bytes.size() < 3 || bytes[1] != '[') {
            unexpected += bytes.substr(0, 2);
            return std::min<std::size_t>(2, bytes.size());
        }
        std::size_t end = 2;
        while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';' || bytes[end] == '?'))
            ++end;
        if (end == bytes.size()) {
            unexpected += bytes;
            return bytes.size();
        }
        std::string parameters(bytes.substr(2, end - 2));
        char final = bytes[end];
        if (final == 'm') {
            colour(parameters);
        } else if (final == 'H' && parameters.empty()) {
            row_ = column_ = 0;
            pendingWrap_ = false;
        } else if (final == 'J' && parameters == "2") {
            for (std::vector<Cell>& row : cells_) row.assign(size_.columns, Cell{});
        } else if (final == 'K' && parameters.empty()) {
            for (std::size_t column = column_; column < size_.columns; ++column) cells_[row_][column] = Cell{};
        } else if (final == 'C') {
            column_ = std::min<std::size_t>(column_ + std::stoul(parameters.empty() ? "1" : parameters), size_.columns - 1);
            pendingWrap_ = false;
        } else if ((parameters == "?25" && (final == 'l' || final == 'h'))) {
            cursorHidden_ = final == 'l';
        } else if (parameters == "?1049" && (final == 'h' || final == 'l')) {
            // the alternate screen: this window is that screen
        } else if (final == 'n' && parameters == "6") {
            if (!silent_) answers += "\x1b[" + std::to_string(row_ + 1) + ";" + std::to_string(column_ + 1) + "R";
        } else if (final == 'c' && parameters.empty()) {
            if (!silent_) answers += "\x1b[?62;22c";
        } else {
            unexpected += bytes.substr(0, end + 1);
        }
        return end + 1;
    }

    void colour(const std::string& parameters) {
        std::size_t at = 0;
        while (at <= parameters.size()) {
            std::size_t end = std::min(parameters.find(';', at), parameters.size());
            int value = end > at ? std::stoi(parameters.substr(at, end - at)) : 0;
            if (value == 0) colour_ = 0;
            if ((value >= 30 && value <= 37) || (value >= 90 && value <= 97)) colour_ = value;
            at = end + 1;
        }
    }

    void lineFeed() {
        if (row_ + 1 < size_.rows) {
            ++row_;
            return;
        }
        cells_.erase(cells_.begin());
        cells_.emplace_back(size_.columns);
    }

    void put(const std::string& character) {
        std::size_t width = profile_.characterWidth(character);
        if (width == 0) {  // joins the character before, if any
            if (column_ > 0) cells_[row_][column_ - 1].text += character;
            return;
        }
        if (pendingWrap_ || column_ + width > size_.columns) {
            wrapped = true;
            column_ = 0;
            lineFeed();
        }
        pendingWrap_ = false;
        // Half a wide character overwritten: the rest of it is blank.
        std::vector<Cell>& row = cells_[row_];
        if (row[column_].covered) {
            std::size_t head = column_;
            while (head > 0 && row[head].covered) row[head--] = Cell{};
            row[head] = Cell{};
        }
        for (std::size_t tail = column_ + width; tail < size_.columns && row[tail].covered; ++tail) row[tail] = Cell{};
        Cell& cell = row[column_];
        cell = {character, colour_, false};
        for (std::size_t covered = column_ + 1; covered < column_ + width && covered < size_.columns; ++covered)
            cells_[row_][covered] = {"", colour_, true};
        column_ += width;
        if (column_ >= size_.columns) {  // the cursor stays on the last column until more comes
            column_ = size_.columns - 1;
            pendingWrap_ = true;
        }
    }

    WidthProfile profile_;
    bool silent_;
    WindowSize size_{0, 0};
    std::vector<std::vector<Cell>> cells_;
    std::size_t row_ = 0, column_ = 0;
    std::pair<std::size_t, std::size_t> saved_;
    bool pendingWrap_ = false;
    bool cursorHidden_ = false;
    int colour_ = 0;
};

}  // namespace qx
