#include "terminal/line_editor.h"

#include <algorithm>

#include "terminal/escapes.h"
#include "text/grapheme.h"
#include "text/utf8.h"
#include "text/width.h"

namespace qx {

namespace {

bool isBlank(std::string_view character) { return character == " " || character == "\t"; }

// A character's code points from its first one that takes a column. Sent
// before anything of the line that shows, a mark or other zero-width code
// point would join the prompt's last cell, which no redraw writes again, and
// pile up there with every redraw.
std::string_view fromFirstShown(std::string_view character) {
    while (!character.empty()) {
        Utf8Char first = decodeUtf8(character);
        if (first.length == 0 || codePointWidth(first.codePoint) > 0) break;
        character.remove_prefix(first.length);
    }
    return character;
}

}  // namespace

void History::add(std::string_view line) {
    if (line.empty() || (!lines_.empty() && lines_.back() == line)) return;
    lines_.emplace_back(line);
    if (lines_.size() > kMostLines) lines_.pop_front();
}

LineEditor::LineEditor(std::size_t promptColumn, std::size_t width, const History& history)
    : promptColumn_(promptColumn), width_(width), history_(history), recalled_(history.size()) {}

// The columns from the prompt's end to the row's end; two at the least, so
// the cursor always has a column beside one character.
std::size_t LineEditor::room() const { return width_ > promptColumn_ + 2 ? width_ - promptColumn_ : 2; }

// Where one character ends and the next begins depends only on what stands
// before that point and the code point after it, so the split before a
// change stands; the character just before it may take in what follows.
void LineEditor::splitFrom(std::size_t from) {
    auto first = std::lower_bound(characters_.begin(), characters_.end(), from,
                                  [](const Character& c, std::size_t at) { return c.start < at; });
    std::size_t column = from == 0 ? 0 : first != characters_.end() ? first->column : columns_;
    characters_.erase(first, characters_.end());
    for (std::size_t at = from; at < text_.size();) {
        std::size_t length = graphemeLength(std::string_view(text_).substr(at));
        characters_.push_back({at, column});
        column += columnsOf(std::string_view(text_).substr(at, length));
        at += length;
    }
    columns_ = column;
}

std::size_t LineEditor::characterAt(std::size_t at) const {
    auto after = std::upper_bound(characters_.begin(), characters_.end(), at,
                                  [](std::size_t byte, const Character& c) { return byte < c.start; });
    return static_cast<std::size_t>(after - characters_.begin()) - 1;
}

std::size_t LineEditor::columnAt(std::size_t at) const {
    return at < text_.size() ? characters_[characterAt(at)].column : columns_;
}

std::size_t LineEditor::startFrom(std::size_t at) const {
    auto first = std::lower_bound(characters_.begin(), characters_.end(), at,
                                  [](const Character& c, std::size_t byte) { return c.start < byte; });
    return first != characters_.end() ? first->start : text_.size();
}

std::size_t LineEditor::previous(std::size_t at) const { return at == 0 ? 0 : characters_[characterAt(at - 1)].start; }

std::size_t LineEditor::next(std::size_t at) const {
    if (at >= text_.size()) return at;
    std::size_t index = characterAt(at) + 1;
    return index < characters_.size() ? characters_[index].start : text_.size();
}

// Typed text can join what follows it into one character (a letter before
// a mark, a prepended sign, the first half of a flag): the cursor goes after
// the whole of it.
void LineEditor::insert(std::string_view typed) {
    if (text_.size() + typed.size() > kLongestLine) return;
    std::size_t splitStart = previous(cursor_);
    text_.insert(cursor_, typed);
    splitFrom(splitStart);
    cursor_ = startFrom(cursor_ + typed.size());
}

// What is left can join into one character across the gap: the cursor goes
// to its start.
void LineEditor::erase(std::size_t from, std::size_t to) {
    std::size_t splitStart = previous(from);
    text_.erase(from, to - from);
    splitFrom(splitStart);
    cursor_ = from < text_.size() ? characters_[characterAt(from)].start : text_.size();
}

// Back over blanks, then over what is not blank.
bool LineEditor::eraseWordBefore() {
    std::size_t from = cursor_;
    auto characterBefore = [&](std::size_t at) { return std::string_view(text_).substr(previous(at), at - previous(at)); };
    while (from > 0 && isBlank(characterBefore(from))) from = previous(from);
    while (from > 0 && !isBlank(characterBefore(from))) from = previous(from);
    erase(from, cursor_);
    return true;
}

void LineEditor::recall(std::size_t index) {
    if (recalled_ == history_.size()) unfinished_ = text_;
    recalled_ = index;
    text_ = index == history_.size() ? unfinished_ : history_[index];
    splitFrom(0);
    cursor_ = text_.size();
}

bool LineEditor::moveLeft() { return cursor_ = previous(cursor_), true; }
bool LineEditor::moveRight() { return cursor_ = next(cursor_), true; }
bool LineEditor::moveHome() { return cursor_ = 0, true; }
bool LineEditor::moveEnd() { return cursor_ = text_.size(), true; }

bool LineEditor::deleteBefore() {
    if (cursor_ == 0) return false;
    erase(previous(cursor_), cursor_);
    return true;
}

bool LineEditor::deleteUnder() { return erase(cursor_, next(cursor_)), true; }
bool LineEditor::eraseToStart() { return erase(0, cursor_), true; }
bool LineEditor::eraseToEnd() { return erase(cursor_, text_.size()), true; }

bool LineEditor::older() {
    if (recalled_ == 0) return false;
    recall(recalled_ - 1);
    return true;
}

bool LineEditor::newer() {
    if (recalled_ == history_.size()) return false;
    recall(recalled_ + 1);
    return true;
}

// The keys that edit the line, each by its own function.
bool LineEditor::edit(Key key) {
    static constexpr struct {
        Key key;
        bool (LineEditor::*edit)();
    } kEdits[] = {
        {Key::Left, &LineEditor::moveLeft},           {Key::Right, &LineEditor::moveRight},
        {Key::Home, &LineEditor::moveHome},           {Key::End, &LineEditor::moveEnd},
        {Key::Backspace, &LineEditor::deleteBefore},  {Key::Delete, &LineEditor::deleteUnder},
        {Key::EndOfInput, &LineEditor::deleteUnder},  {Key::CtrlU, &LineEditor::eraseToStart},
        {Key::CtrlK, &LineEditor::eraseToEnd},        {Key::CtrlW, &LineEditor::eraseWordBefore},
        {Key::Up, &LineEditor::older},                {Key::Down, &LineEditor::newer},
    };
    for (const auto& binding : kEdits)
        if (binding.key == key) return (this->*binding.edit)();
    return false;
}

LineEditor::Outcome LineEditor::press(Key key, std::string_view text, std::string& drawn) {
    drawn.clear();
    if (key == Key::Enter) return Outcome::Entered;
    if (key == Key::EndOfInput && text_.empty()) return Outcome::Ended;
    if (key == Key::Text) {
        type(text, drawn);
    } else if (edit(key)) {
        redraw(drawn);
    }
    return Outcome::Editing;
}

void LineEditor::type(std::string_view text, std::string& drawn) {
    std::size_t at = cursor_;
    bool atEnd = at == text_.size();
    // On an empty row a key that starts with a mark is drawn by the
    // redraw, which leaves the mark out (see fromFirstShown).
    bool showsAsSent = columns_ > 0 || codePointWidth(decodeUtf8(text).codePoint) > 0;
    std::size_t before = text_.size();
    insert(text);
    bool typed = text_.size() > before;
    // Typed at the end of a line that fits, as a character of its own:
    // the key alone shows it, and the terminal moves the cursor past it.
    // A key that joins the character before it (a joiner, the emoji
    // after one, a mark) draws that character again, whole: a terminal
    // such as tmux joins the parts of a character only when they come in
    // one write.
    bool ownCharacter = typed && characters_[characterAt(at)].start == at;
    if (atEnd && showsAsSent && ownCharacter && scroll_ == 0 && columns_ < room()) {
        drawn.assign(text);
        return;
    }
    redraw(drawn);
}

void LineEditor::redraw(std::string& drawn) {
    scrollToCursor();
    drawn = draw();
}

void LineEditor::resize(std::size_t promptColumn, std::size_t width) {
    promptColumn_ = promptColumn;
    width_ = width;
    scrollToCursor();
}

std::string LineEditor::draw() const {
    std::string drawn = "\r";
    drawn += escapes::cursorRight(promptColumn_);
    return drawn + drawnFromPrompt();
}

// A line that fits is shown whole; a longer one moves no further than it
// must to show the cursor. The last column stays free, so the row never
// wraps.
void LineEditor::scrollToCursor() {
    std::size_t cursorColumn = columnAt(cursor_);
    std::size_t fits = room() - 1;
    if (cursorColumn < scroll_) scroll_ = cursorColumn;
    if (cursorColumn > scroll_ + fits) scroll_ = cursorColumn - fits;
    if (columns_ <= fits) scroll_ = 0;
}

std::string LineEditor::drawnFromPrompt() const { return shownPart(true); }

std::string LineEditor::shown() const { return shownPart(false); }

// The part of the line that fits, the text before the cursor first; with
// the cursor, the terminal keeps the cursor's place (ESC 7) while the rest
// is drawn and the row erased after it, then puts it back (ESC 8). Only
// the characters that reach into the shown columns are looked at, and the
// text between the cursor and the ends is appended in one piece.
std::string LineEditor::shownPart(bool withCursor) const {
    std::size_t fits = room() - 1;
    std::string drawn;
    std::string_view run;  // shown, not yet appended: one stretch of the line
    auto show = [&](std::string_view character) {
        if (run.data() + run.size() == character.data()) {
            run = std::string_view(run.data(), run.size() + character.size());
        } else {
            drawn += run;
            run = character;
        }
    };
    bool cursorKept = !withCursor;
    auto keepCursor = [&] {
        drawn += run;
        run = {};
        drawn += escapes::kSaveCursor;
        cursorKept = true;
    };
    bool anyShown = false;
    auto shown = std::lower_bound(characters_.begin(), characters_.end(), scroll_,
                                  [](const Character& c, std::size_t column) { return c.column < column; });
    if (shown != characters_.begin()) --shown;  // it may be a wide one, half shown
    for (; shown != characters_.end() && shown->column <= scroll_ + fits; ++shown) {
        bool last = shown + 1 == characters_.end();
        std::size_t at = shown->start, column = shown->column;
        std::string_view character = std::string_view(text_).substr(at, (last ? text_.size() : shown[1].start) - at);
        std::size_t width = (last ? columns_ : shown[1].column) - column;
        if (!cursorKept && at >= cursor_) keepCursor();
        if (column >= scroll_ && column + width <= scroll_ + fits) {
            if (!anyShown) character = fromFirstShown(character);
            show(character);
            anyShown = anyShown || !character.empty();
        } else if (column < scroll_ && column + width > scroll_) {  // half a wide character
            drawn += run;
            run = {};
            drawn.append(column + width - scroll_, ' ');
            anyShown = true;
        }
    }
    if (!cursorKept) keepCursor();
    drawn += run;
    if (withCursor) {
        drawn += escapes::kEraseToEndOfLine;
        drawn += escapes::kRestoreCursor;
    }
    return drawn;
}

}  // namespace qx
