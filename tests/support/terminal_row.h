#pragma once
// Test fixture: one row of a terminal, as far as the line editor drives it.
// It takes printable text, each character as wide as the program counts it;
// CR; cursor right (CSI n C); save and restore the cursor (ESC 7, ESC 8);
// and erase to the end of the row (CSI K). Anything else the editor should
// never send, and it is noted as unexpected.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/grapheme.h"
#include "text/width.h"

namespace qx {

class TerminalRow {
public:
    explicit TerminalRow(std::size_t width) : cells_(width) {}

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            std::size_t taken = take(bytes);
            bytes.remove_prefix(taken);
        }
    }

    // The row as shown: the characters of its cells, from the left, up to the
    // last one that is not blank.
    std::string text() const {
        std::string shown;
        for (const std::string& cell : cells_)
            if (cell != kCovered) shown += cell.empty() ? " " : cell;
        return shown.substr(0, shown.find_last_not_of(' ') + 1);
    }
    std::size_t cursor() const { return cursor_; }
    bool wrapped() const { return wrapped_; }
    const std::string& unexpected() const { return unexpected_; }

private:
    std::size_t take(std::string_view bytes) {
        if (bytes[0] == '\r') {
            cursor_ = 0;
            return 1;
        }
        if (bytes.substr(0, 2) == "\x1b" "7") {
            saved_ = cursor_;
            return 2;
        }
        if (bytes.substr(0, 2) == "\x1b" "8") {
            cursor_ = saved_;
            return 2;
        }
        if (bytes.substr(0, 3) == "\x1b[K") {
            for (std::size_t cell = cursor_; cell < cells_.size(); ++cell) blank(cell);
            return 3;
        }
        if (bytes.substr(0, 2) == "\x1b[") {
            std::size_t end = bytes.find_first_not_of("0123456789", 2);
            if (end != std::string_view::npos && bytes[end] == 'C') {
                cursor_ += std::stoul(std::string(bytes.substr(2, end - 2)));
                return end + 1;
            }
        }
        unsigned char first = bytes[0];
        if (first < 0x20 || first == 0x7F) {
            unexpected_ += bytes.substr(0, 1);
            return 1;
        }
        std::size_t length = graphemeLength(bytes);
        put(std::string(bytes.substr(0, length)));
        return length;
    }

    // A wide character takes its cell and covers the next; writing over
    // either half of it blanks the other half, as terminals do.
    void put(const std::string& character) {
        std::size_t width = columnsOf(character);
        if (width == 0) {  // joins the character before, if any
            std::size_t cell = cursor_;
            while (cell > 0 && cells_[cell - 1] == kCovered) --cell;
            if (cell > 0) cells_[cell - 1] += character;
            return;
        }
        if (cursor_ + width > cells_.size()) {
            wrapped_ = true;
            return;
        }
        for (std::size_t cell = cursor_; cell < cursor_ + width; ++cell) blank(cell);
        cells_[cursor_] = character;
        for (std::size_t cell = cursor_ + 1; cell < cursor_ + width; ++cell) cells_[cell] = kCovered;
        cursor_ += width;
    }

    void blank(std::size_t cell) {
        std::size_t start = cell, end = cell + 1;
        while (start > 0 && cells_[start] == kCovered) --start;
        while (end < cells_.size() && cells_[end] == kCovered) ++end;
        for (std::size_t each = start; each < end; ++each) cells_[each].clear();
    }

    static inline const std::string kCovered = std::string(1, '\0');

    std::vector<std::string> cells_;
    std::size_t cursor_ = 0;
    std::size_t saved_ = 0;
    bool wrapped_ = false;
    std::string unexpected_;
};

}  // namespace qx
