#include "terminal/line_editor.h"

#include <algorithm>

#include "terminal/escapes.h"
#include "text/grapheme.h"
#include "text/unicode_properties.h"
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

// A word is letters and digits, as readline has it, taken by whole
// characters: one is of a word when a code point of it is a letter or a
// digit, so a Hindi conjunct or a Thai syllable counts whole, and an emoji,
// a sign or a blank does not.
bool isOfAWord(std::string_view character) {
    while (!character.empty()) {
        Utf8Char first = decodeUtf8(character);
        if (first.valid && isLetterOrDigit(first.codePoint)) return true;
        character.remove_prefix(std::max<std::size_t>(first.length, 1));
    }
    return false;
}

std::size_t lastCharacterStart(std::string_view text) {
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); at += graphemeLength(text.substr(at))) start = at;
    return start;
}

// The marks at the row's edges where the line goes on out of sight, on a
// row with room for them beside the cursor and a character.
constexpr std::string_view kHiddenLeft = "<", kHiddenRight = ">";
constexpr std::size_t kLeastForMarks = 4;

// What a redraw writes: the stretches of the line that show are appended in
// one piece each, whatever comes between them.
template <typename Out>
class RowDrawing {
public:
    explicit RowDrawing(Out& out) : out_(out) {}
    void show(std::string_view character) {
        if (run_.data() + run_.size() == character.data()) {
            run_ = std::string_view(run_.data(), run_.size() + character.size());
        } else {
            out_ += run_;
            run_ = character;
        }
    }
    void append(std::string_view other) {
        out_ += run_;
        run_ = {};
        out_ += other;
    }
    void append(std::size_t count, char byte) {
        out_ += run_;
        run_ = {};
        out_.append(count, byte);
    }
    void done() { out_ += run_; }

private:
    Out& out_;
    std::string_view run_;  // shown, not yet appended
};

}  // namespace

void History::add(std::string_view line) {
    if (line.empty() || (!lines_.empty() && lines_.back() == line)) return;
    lines_.emplace_back(line);
    if (lines_.size() > kMostLines) lines_.pop_front();
}

LineEditor::LineEditor(std::size_t promptColumn, std::size_t width, const History& history, std::string& cut,
                       TerminalWidths& widths)
    : promptColumn_(promptColumn),
      width_(width),
      history_(history),
      cutText_(cut),
      widths_(widths),
      recalled_(history.size()) {}

// The columns from the prompt's end (and the search's label) to the row's
// end; two at the least, so the cursor always has a column beside one
// character.
std::size_t LineEditor::room() const { return width_ > lineColumn() + 2 ? width_ - lineColumn() : 2; }

// Where one character ends and the next begins depends only on what stands
// before that point and the code point after it, so the split before a
// change stands; the character just before it may take in what follows.
void LineEditor::splitFrom(std::size_t from) {
    auto first = std::lower_bound(characters_.begin(), characters_.end(), from,
                                  [](const Character& c, std::size_t at) { return c.start < at; });
    std::size_t column = from == 0 ? 0 : first != characters_.end() ? first->column : columns_;
    characters_.erase(first, characters_.end());
    widths_.learn(std::string_view(text_).substr(from), width_);
    for (std::size_t at = from; at < text_.size();) {
        std::size_t length = graphemeLength(std::string_view(text_).substr(at));
        characters_.push_back({at, column});
        column += widths_.columnsOf(std::string_view(text_).substr(at, length));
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

std::string_view LineEditor::characterFrom(std::size_t at) const {
    return std::string_view(text_).substr(at, next(at) - at);
}

// As readline's words: from the cursor, over what is no word, then over the
// word.
std::size_t LineEditor::wordStartBefore(std::size_t at) const {
    while (at > 0 && !isOfAWord(characterFrom(previous(at)))) at = previous(at);
    while (at > 0 && isOfAWord(characterFrom(previous(at)))) at = previous(at);
    return at;
}

std::size_t LineEditor::wordEndAfter(std::size_t at) const {
    while (at < text_.size() && !isOfAWord(characterFrom(at))) at = next(at);
    while (at < text_.size() && isOfAWord(characterFrom(at))) at = next(at);
    return at;
}

// Cuts in a row gather into one piece, as readline's kills do: one before
// the cursor goes in front, one after it at the end.
void LineEditor::cut(std::size_t from, std::size_t to) {
    cutByLastKey_ = true;
    if (from == to) return;
    if (!cutJoins_) cutText_.clear();
    std::string_view piece = std::string_view(text_).substr(from, to - from);
    cutText_.insert(to <= cursor_ ? 0 : cutText_.size(), piece);
    erase(from, to);
}

void LineEditor::recall(std::size_t index) {
    if (recalled_ == history_.size()) unfinished_ = text_;
    recalled_ = index;
    text_ = index == history_.size() ? unfinished_ : history_[index];
    splitFrom(0);
    cursor_ = text_.size();
}

bool LineEditor::moveLeft() { cursor_ = previous(cursor_); return true; }
bool LineEditor::moveRight() { cursor_ = next(cursor_); return true; }
bool LineEditor::moveHome() { cursor_ = 0; return true; }
bool LineEditor::moveEnd() { cursor_ = text_.size(); return true; }
bool LineEditor::moveWordLeft() { cursor_ = wordStartBefore(cursor_); return true; }
bool LineEditor::moveWordRight() { cursor_ = wordEndAfter(cursor_); return true; }

bool LineEditor::deleteBefore() {
    if (cursor_ == 0) return false;
    erase(previous(cursor_), cursor_);
    return true;
}

bool LineEditor::deleteUnder() { erase(cursor_, next(cursor_)); return true; }
bool LineEditor::cutToStart() { cut(0, cursor_); return true; }
bool LineEditor::cutToEnd() { cut(cursor_, text_.size()); return true; }
bool LineEditor::cutWordAfter() { cut(cursor_, wordEndAfter(cursor_)); return true; }
bool LineEditor::cutWordBefore() { cut(wordStartBefore(cursor_), cursor_); return true; }

// Back over blanks, then over what is not blank: Ctrl-W's words are the
// shell's, wider than Alt-Backspace's.
bool LineEditor::cutToBlankBefore() {
    std::size_t from = cursor_;
    while (from > 0 && isBlank(characterFrom(previous(from)))) from = previous(from);
    while (from > 0 && !isBlank(characterFrom(previous(from)))) from = previous(from);
    cut(from, cursor_);
    return true;
}

bool LineEditor::yank() { insert(cutText_); return true; }

// The character before the cursor and the one under it change places, and
// the cursor goes past both; at the line's end the last two change places.
bool LineEditor::transpose() {
    std::size_t at = cursor_ == text_.size() ? previous(cursor_) : cursor_;
    if (at == 0) return false;
    std::size_t before = previous(at), after = next(at);
    std::string swapped = text_.substr(at, after - at) + text_.substr(before, at - before);
    std::size_t splitStart = previous(before);
    text_.replace(before, after - before, swapped);
    splitFrom(splitStart);
    cursor_ = startFrom(after);
    return true;
}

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
        {Key::WordLeft, &LineEditor::moveWordLeft},   {Key::WordRight, &LineEditor::moveWordRight},
        {Key::Backspace, &LineEditor::deleteBefore},  {Key::Delete, &LineEditor::deleteUnder},
        {Key::EndOfInput, &LineEditor::deleteUnder},  {Key::CtrlU, &LineEditor::cutToStart},
        {Key::CtrlK, &LineEditor::cutToEnd},          {Key::CtrlW, &LineEditor::cutToBlankBefore},
        {Key::AltD, &LineEditor::cutWordAfter},       {Key::AltBackspace, &LineEditor::cutWordBefore},
        {Key::CtrlY, &LineEditor::yank},              {Key::CtrlT, &LineEditor::transpose},
        {Key::Up, &LineEditor::older},                {Key::Down, &LineEditor::newer},
        {Key::CtrlR, &LineEditor::startSearch},
    };
    for (const auto& binding : kEdits)
        if (binding.key == key) return (this->*binding.edit)();
    return false;
}

LineEditor::Outcome LineEditor::press(Key key, std::string_view text, OutputBuffer& out) {
    if (search_) return pressWhileSearching(key, text, out);
    cutJoins_ = cutByLastKey_;
    cutByLastKey_ = false;
    if (key == Key::Enter) return Outcome::Entered;
    if (key == Key::CtrlZEnter) return text_.empty() ? Outcome::Ended : Outcome::Entered;
    if (key == Key::EndOfInput && text_.empty()) return Outcome::Ended;
    if (key == Key::Text) {
        type(text, out);
    } else if (edit(key)) {
        redraw(out);
    }
    return Outcome::Editing;
}

void LineEditor::type(std::string_view text, OutputBuffer& out) {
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
        out += qx::shownPart(text);
        return;
    }
    redraw(out);
}

// The search shows readline's label before the line it found, the cursor
// where the sought text starts in it.
bool LineEditor::startSearch() {
    if (recalled_ == history_.size()) unfinished_ = text_;
    search_ = Search{"", text_, cursor_, recalled_, history_.size()};
    label();
    return true;
}

// Text typed goes on the sought text, Backspace takes its last character
// off, Ctrl-R finds an older line; Ctrl-G and Esc give the line back as it
// was; any other key ends the search on the line found, and acts on it.
LineEditor::Outcome LineEditor::pressWhileSearching(Key key, std::string_view text, OutputBuffer& out) {
    Search& search = *search_;
    const std::size_t none = history_.size();
    switch (key) {
    case Key::Text:
        if (search.sought.size() + text.size() > kLongestLine) break;  // no line holds more
        search.sought += text;
        seek(search.found == none ? none : search.found + 1);
        break;
    case Key::Backspace:  // the line found has the shorter text too
        if (search.sought.empty()) break;
        search.sought.erase(lastCharacterStart(search.sought));
        if (!search.sought.empty()) seek(search.found == none ? none : search.found + 1);
        break;
    case Key::CtrlR: seek(search.found); break;
    case Key::CtrlG:
    case Key::Escape: giveBackTheLine(); break;
    default: {
        if (search.found != none) recalled_ = search.found;
        endSearch();
        // The line without the label, unless the key draws it anew. A key
        // that leaves it to this leaves the line as it was.
        scrollToCursor();
        std::size_t before = out.appended();
        Outcome outcome = press(key, text, out);
        if (out.appended() == before) draw(out);
        return outcome;
    }
    }
    if (search_) label();
    redraw(out);
    return Outcome::Editing;
}

// Looks from the line before `after` back to the oldest for the sought
// text, the cursor going where it starts in the line; where no line has it,
// the line found before stays.
void LineEditor::seek(std::size_t after) {
    Search& search = *search_;
    for (std::size_t index = after; index-- > 0;) {
        std::size_t at = history_[index].rfind(search.sought);
        if (at == std::string::npos) continue;
        search.found = index;
        search.failed = false;
        text_ = history_[index];
        splitFrom(0);
        cursor_ = characters_[characterAt(at)].start;
        return;
    }
    search.failed = true;
}

void LineEditor::endSearch() {
    search_.reset();
    label_.clear();
    labelColumns_ = 0;
}

void LineEditor::giveBackTheLine() {
    text_ = search_->lineBefore;
    splitFrom(0);
    cursor_ = search_->cursorBefore;
    recalled_ = search_->recalledBefore;
    endSearch();
}

// readline's form, "(reverse-i-search)`12': ", while it leaves the line
// room; on a narrow row only the sought text's end, "`2': ".
void LineEditor::label() {
    const Search& search = *search_;
    std::string_view sought = search.sought;
    std::string head = search.failed ? "(failed reverse-i-search)`" : "(reverse-i-search)`";
    constexpr std::string_view kTail = "': ";
    constexpr std::size_t kLeastForTheLine = kLeastForMarks + 1;
    std::size_t most = width_ > promptColumn_ + kLeastForTheLine ? width_ - promptColumn_ - kLeastForTheLine : 0;
    auto columns = [&] { return columnsOf(head) + widths_.columnsOf(sought) + kTail.size(); };
    if (columns() > most) head = "`";
    while (!sought.empty() && columns() > most) sought.remove_prefix(graphemeLength(sought));
    label_ = columns() > most ? std::string() : head + std::string(sought) + std::string(kTail);
    labelColumns_ = widths_.columnsOf(label_);
}

void LineEditor::redraw(OutputBuffer& out) {
    scrollToCursor();
    draw(out);
}

void LineEditor::resize(std::size_t promptColumn, std::size_t width) {
    promptColumn_ = promptColumn;
    width_ = width;
    if (search_) label();
    scrollToCursor();
}

void LineEditor::draw(OutputBuffer& out) const {
    out += '\r';
    out += escapes::cursorRight(promptColumn_);
    drawFromPrompt(out);
}

// A line that fits is shown whole; a longer one moves no further than it
// must to show the cursor, and not on a mark of hidden text: right of the
// one on the left, and with the character under it left of the one on the
// right. The last column stays free, so the row never wraps.
void LineEditor::scrollToCursor() {
    std::size_t fits = room() - 1;
    if (columns_ <= fits) {
        scroll_ = 0;
        return;
    }
    // Room gained (a wider row, a shorter line, a label gone) is filled:
    // the line's end stays at the row's, not short of it.
    scroll_ = std::min(scroll_, columns_ - fits);
    std::size_t cursorColumn = columnAt(cursor_);
    std::size_t margin = fits >= kLeastForMarks ? 1 : 0;
    // The columns of the character under the cursor, one at the line's end.
    std::size_t under = margin == 0 ? 0 : std::max<std::size_t>(1, columnAt(next(cursor_)) - cursorColumn);
    if (cursorColumn < scroll_ + (scroll_ > 0 ? margin : 0))
        scroll_ = cursorColumn > margin ? cursorColumn - margin : 0;
    bool hiddenRight = columns_ > scroll_ + fits;
    std::size_t rightmost = hiddenRight ? scroll_ + fits - margin - under : scroll_ + fits;
    if (cursorColumn > rightmost) {
        std::size_t toTheEnd = columns_ - fits;
        std::size_t toTheCursor = cursorColumn + margin + under - fits;
        scroll_ = std::min(toTheEnd, toTheCursor);
    }
}

void LineEditor::drawFromPrompt(OutputBuffer& out) const {
    out += label_;
    appendShownPart(out, true);
}

std::string LineEditor::shown() const {
    std::string shown = label_;
    appendShownPart(shown, false);
    return shown;
}

LineEditor::ShownColumns LineEditor::shownColumns() const {
    std::size_t fits = room() - 1;
    bool marks = fits >= kLeastForMarks;
    bool hiddenLeft = marks && scroll_ > 0;
    bool hiddenRight = marks && columns_ > scroll_ + fits;
    return {scroll_ + hiddenLeft, scroll_ + fits - hiddenRight, hiddenLeft, hiddenRight};
}

// The part of the line that fits, between the marks of what is hidden;
// with the cursor, the terminal keeps the cursor's place (ESC 7) while the
// rest is drawn and the row erased after it, then puts it back (ESC 8).
// Only the characters that reach into the shown columns are looked at.
template <typename Out>
void LineEditor::appendShownPart(Out& out, bool withCursor) const {
    const ShownColumns area = shownColumns();
    RowDrawing<Out> drawing(out);
    if (area.hiddenLeft) drawing.append(kHiddenLeft);
    bool cursorKept = !withCursor, anyShown = false;
    auto shown = std::lower_bound(characters_.begin(), characters_.end(), area.first,
                                  [](const Character& c, std::size_t column) { return c.column < column; });
    if (shown != characters_.begin()) --shown;  // it may be a wide one, half shown
    // A character of no width where the shown columns end (a mark of
    // direction after a line that fills them) still belongs to the line.
    for (; shown != characters_.end() && shown->column <= area.end; ++shown) {
        bool last = shown + 1 == characters_.end();
        std::size_t at = shown->start, column = shown->column;
        std::size_t end = last ? text_.size() : shown[1].start;
        std::size_t width = (last ? columns_ : shown[1].column) - column;
        if (!cursorKept && at >= cursor_) {
            drawing.append(escapes::kSaveCursor);
            cursorKept = true;
        }
        if (column >= area.first && column + width <= area.end) {
            std::string_view character = qx::shownPart(std::string_view(text_).substr(at, end - at));
            if (!anyShown) character = fromFirstShown(character);
            drawing.show(character);
            anyShown = anyShown || !character.empty();
        } else if (column + width > area.first) {  // half a wide character, at either side
            drawing.append(std::min(column + width, area.end) - std::max(column, area.first), ' ');
            anyShown = true;
        }
    }
    if (!cursorKept) drawing.append(escapes::kSaveCursor);
    if (area.hiddenRight) drawing.append(kHiddenRight);
    if (withCursor) {
        drawing.append(escapes::kEraseToEndOfLine);
        drawing.append(escapes::kRestoreCursor);
    }
    drawing.done();
}

}  // namespace qx
