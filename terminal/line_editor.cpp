#include "terminal/line_editor.h"

#include "text/grapheme.h"
#include "text/width.h"

#include <initializer_list>

namespace {

// The keys the editor knows, as terminals send them.
bool isAny(std::string_view key, std::initializer_list<std::string_view> forms) {
    for (std::string_view form : forms)
        if (key == form) return true;
    return false;
}

std::string moveLeft(std::size_t columns) {
    return columns == 0 ? std::string() : "\x1b[" + std::to_string(columns) + "D";
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void History::add(std::string_view line) {
    if (line.empty() || (!lines_.empty() && lines_.back() == line)) return;
    lines_.emplace_back(line);
    if (lines_.size() > kMostLines) lines_.pop_front();
}

LineEditor::LineEditor(std::size_t room, const History& history, std::size_t longest)
    : room_(room < 2 ? 2 : room), history_(history), longest_(longest), recalled_(history.size()) {}

std::size_t LineEditor::previous(std::size_t at) const {
    std::size_t start = 0;
    for (std::size_t next = 0; next < at; next += graphemeLength(std::string_view(text_).substr(next))) start = next;
    return start;
}

std::size_t LineEditor::next(std::size_t at) const {
    return at < text_.size() ? at + graphemeLength(std::string_view(text_).substr(at)) : at;
}

void LineEditor::insert(std::string_view typed) {
    if (text_.size() + typed.size() > longest_) return;
    text_.insert(cursor_, typed);
    cursor_ += typed.size();
}

void LineEditor::erase(std::size_t from, std::size_t to) {
    text_.erase(from, to - from);
    cursor_ = from;
}

void LineEditor::recall(std::size_t index) {
    if (recalled_ == history_.size()) unfinished_ = text_;
    recalled_ = index;
    text_ = index == history_.size() ? unfinished_ : history_[index];
    cursor_ = text_.size();
}

LineEditor::Outcome LineEditor::press(std::string_view key, std::string& drawn) {
    drawn.clear();
    if (isAny(key, {"\r", "\n"})) return Outcome::Entered;
    if (key == "\x04") {  // Ctrl-D
        if (text_.empty()) return Outcome::Ended;
        erase(cursor_, next(cursor_));
    } else if (isAny(key, {"\x7f", "\x08"})) {
        if (cursor_ == 0) return Outcome::Editing;
        erase(previous(cursor_), cursor_);
    } else if (key == "\x1b[3~") {
        erase(cursor_, next(cursor_));
    } else if (isAny(key, {"\x1b[D", "\x1bOD", "\x02"})) {
        cursor_ = previous(cursor_);
    } else if (isAny(key, {"\x1b[C", "\x1bOC", "\x06"})) {
        cursor_ = next(cursor_);
    } else if (isAny(key, {"\x1b[H", "\x1bOH", "\x1b[1~", "\x1b[7~", "\x01"})) {
        cursor_ = 0;
    } else if (isAny(key, {"\x1b[F", "\x1bOF", "\x1b[4~", "\x1b[8~", "\x05"})) {
        cursor_ = text_.size();
    } else if (isAny(key, {"\x1b[A", "\x1bOA", "\x10"})) {
        if (recalled_ == 0) return Outcome::Editing;
        recall(recalled_ - 1);
    } else if (isAny(key, {"\x1b[B", "\x1bOB", "\x0e"})) {
        if (recalled_ == history_.size()) return Outcome::Editing;
        recall(recalled_ + 1);
    } else if (key == "\x15") {  // Ctrl-U
        erase(0, cursor_);
    } else if (key == "\x0b") {  // Ctrl-K
        text_.erase(cursor_);
    } else if (key == "\x17") {  // Ctrl-W: the word before the cursor, and the blanks after it
        std::size_t from = cursor_;
        while (from > 0 && isBlank(text_[from - 1])) --from;
        while (from > 0 && !isBlank(text_[from - 1])) --from;
        erase(from, cursor_);
    } else if (!key.empty() && static_cast<unsigned char>(key[0]) >= 0x20 && key[0] != 0x7f && key[0] != '\x1b') {
        bool atEnd = cursor_ == text_.size();
        std::size_t before = text_.size();
        insert(key);
        // Typed at the end of a line that fits: the key alone shows it.
        std::size_t width = columnsOf(text_);
        if (atEnd && text_.size() > before && scroll_ == 0 && width < room_) {
            drawn.assign(key);
            shownCursor_ = width;
            return Outcome::Editing;
        }
    } else {
        return Outcome::Editing;  // a key the editor does not know
    }
    drawn = draw();
    return Outcome::Editing;
}

std::string LineEditor::drawnFromStart() {
    shownCursor_ = 0;
    return draw();
}

// Writes the part of the line that fits, from its start, erases the rest of
// the row, and puts the cursor back where it belongs.
std::string LineEditor::draw() {
    std::size_t cursorColumn = columnsOf(std::string_view(text_).substr(0, cursor_));
    std::size_t fits = room_ - 1;  // the last column stays free, so the row never wraps
    if (cursorColumn < scroll_) scroll_ = cursorColumn;
    if (cursorColumn > scroll_ + fits) scroll_ = cursorColumn - fits;
    if (columnsOf(text_) <= fits) scroll_ = 0;

    std::string drawn = moveLeft(shownCursor_);
    std::size_t column = 0, shownWidth = 0;
    for (std::size_t at = 0; at < text_.size();) {
        std::size_t length = graphemeLength(std::string_view(text_).substr(at));
        std::size_t width = columnsOf(std::string_view(text_).substr(at, length));
        if (column >= scroll_ && column + width <= scroll_ + fits) {
            drawn.append(text_, at, length);
            shownWidth += width;
        } else if (column < scroll_ && column + width > scroll_) {  // half a wide character
            drawn.append(column + width - scroll_, ' ');
            shownWidth += column + width - scroll_;
        }
        column += width;
        at += length;
    }
    drawn += "\x1b[K";
    shownCursor_ = cursorColumn - scroll_;
    drawn += moveLeft(shownWidth > shownCursor_ ? shownWidth - shownCursor_ : 0);
    return drawn;
}
