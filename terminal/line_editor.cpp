#include "terminal/line_editor.h"

#include "terminal/escapes.h"
#include "text/grapheme.h"
#include "text/width.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void History::add(std::string_view line) {
    if (line.empty() || (!lines_.empty() && lines_.back() == line)) return;
    lines_.emplace_back(line);
    if (lines_.size() > kMostLines) lines_.pop_front();
}

LineEditor::LineEditor(std::size_t room, const History& history)
    : room_(room < 2 ? 2 : room), history_(history), recalled_(history.size()) {}

std::size_t LineEditor::previous(std::size_t at) const {
    std::size_t start = 0;
    for (std::size_t next = 0; next < at; next += graphemeLength(std::string_view(text_).substr(next))) start = next;
    return start;
}

std::size_t LineEditor::next(std::size_t at) const {
    return at < text_.size() ? at + graphemeLength(std::string_view(text_).substr(at)) : at;
}

void LineEditor::insert(std::string_view typed) {
    if (text_.size() + typed.size() > kLongestLine) return;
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

LineEditor::Outcome LineEditor::press(Key key, std::string_view text, std::string& drawn) {
    drawn.clear();
    switch (key) {
    case Key::Enter: return Outcome::Entered;
    case Key::EndOfInput:
        if (text_.empty()) return Outcome::Ended;
        erase(cursor_, next(cursor_));
        break;
    case Key::Backspace:
        if (cursor_ == 0) return Outcome::Editing;
        erase(previous(cursor_), cursor_);
        break;
    case Key::Delete: erase(cursor_, next(cursor_)); break;
    case Key::Left: cursor_ = previous(cursor_); break;
    case Key::Right: cursor_ = next(cursor_); break;
    case Key::Home: cursor_ = 0; break;
    case Key::End: cursor_ = text_.size(); break;
    case Key::Up:
        if (recalled_ == 0) return Outcome::Editing;
        recall(recalled_ - 1);
        break;
    case Key::Down:
        if (recalled_ == history_.size()) return Outcome::Editing;
        recall(recalled_ + 1);
        break;
    case Key::CtrlU: erase(0, cursor_); break;
    case Key::CtrlK: text_.erase(cursor_); break;
    case Key::CtrlW: {  // the word before the cursor, and the blanks after it
        std::size_t from = cursor_;
        while (from > 0 && isBlank(text_[from - 1])) --from;
        while (from > 0 && !isBlank(text_[from - 1])) --from;
        erase(from, cursor_);
        break;
    }
    case Key::Text: {
        bool atEnd = cursor_ == text_.size();
        std::size_t before = text_.size();
        insert(text);
        // Typed at the end of a line that fits: the key alone shows it.
        std::size_t width = columnsOf(text_);
        if (atEnd && text_.size() > before && scroll_ == 0 && width < room_) {
            drawn.assign(text);
            shownCursor_ = width;
            return Outcome::Editing;
        }
        break;
    }
    case Key::Ignored: return Outcome::Editing;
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

    std::string drawn = escapes::cursorLeft(shownCursor_);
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
    drawn += escapes::kEraseToEndOfLine;
    shownCursor_ = cursorColumn - scroll_;
    drawn += escapes::cursorLeft(shownWidth > shownCursor_ ? shownWidth - shownCursor_ : 0);
    return drawn;
}
