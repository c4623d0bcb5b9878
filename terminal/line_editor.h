#pragma once
// The line being typed at a prompt, in the spirit of linenoise: keys edit it,
// and each key appends to the output what shows the line as it then stands.
// It is handed the column its prompt ends in, the width of the row and how
// wide the terminal draws each character, and writes its drawings with the
// few escape sequences of one row (see escapes.h); the terminal places the
// cursor itself.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/keys.h"
#include "terminal/output_buffer.h"
#include "terminal/widths.h"

namespace qx {

// The lines entered earlier in this run, oldest first, kept in memory only.
class History {
public:
    void add(std::string_view line);
    std::size_t size() const { return lines_.size(); }
    const std::string& operator[](std::size_t index) const { return lines_[index]; }

private:
    static constexpr std::size_t kMostLines = 100;
    std::deque<std::string> lines_;
};

class LineEditor {
public:
    enum class Outcome { Editing, Entered, Ended };

    // The most bytes a line holds; typing past it is refused.
    static constexpr std::size_t kLongestLine = 4096;

    // The line starts after a prompt that ends in column `promptColumn` of a
    // row `width` columns wide. A line wider than the room left scrolls
    // sideways, keeping the cursor in view. What Ctrl-Y puts back is kept
    // in `cut`, from one line to the next, as readline keeps it.
    // `widths`: how wide the terminal draws each character.
    LineEditor(std::size_t promptColumn, std::size_t width, const History& history, std::string& cut,
               TerminalWidths& widths = TerminalWidths::counted());

    // Takes one whole key press. Text goes in at the cursor; Left, Right,
    // Home, End and the word keys move; Backspace, Delete, Ctrl-U, Ctrl-K,
    // Ctrl-W, Alt-D and Alt-Backspace delete, all but the first two keeping
    // what they cut for Ctrl-Y; Ctrl-T swaps two characters; Up and Down go
    // through the history and Ctrl-R searches it; Enter ends the line;
    // Ctrl-D on an empty line ends the input, elsewhere it deletes. Other
    // keys do nothing. What shows the change is appended to `out`.
    Outcome press(Key key, std::string_view text, OutputBuffer& out);

    // The row changed its width, and the prompt may end elsewhere on it:
    // the line takes its new room.
    void resize(std::size_t promptColumn, std::size_t width);

    // Draws the line from the prompt's end with the cursor in place, as a
    // redraw of the screen up to the prompt needs it.
    void drawFromPrompt(OutputBuffer& out) const;
    // What of the line the row shows, without the cursor: the line as it
    // stays on the screen once it is done.
    std::string shown() const;

    const std::string& text() const { return text_; }
    std::size_t cursor() const { return cursor_; }  // in bytes, at a character's start
    bool searching() const { return search_.has_value(); }

private:
    // Where a character (a grapheme cluster) of the line starts: its first
    // byte, and the column it stands in, counted from the line's start.
    struct Character {
        std::size_t start;
        std::size_t column;
    };
    // A search through the history with Ctrl-R, while it lasts.
    struct Search {
        std::string sought;
        std::string lineBefore;  // given back by Ctrl-G or Esc
        std::size_t cursorBefore;
        std::size_t recalledBefore;
        std::size_t found;       // the history line shown; the history's size for none
        bool failed = false;
    };
    // The columns of the line the row shows, from `first` up to `end`, with
    // a mark before `first` where text is hidden to the left, and one at
    // `end` where it is hidden to the right.
    struct ShownColumns {
        std::size_t first, end;
        bool hiddenLeft, hiddenRight;
    };

    // Finds the characters again from `from` (where one started before the
    // change) to the line's end. What comes before a change is split as it
    // was, so a key costs what the change and what follows it cost, not
    // the whole line.
    void splitFrom(std::size_t from);
    std::size_t characterAt(std::size_t at) const;  // the one `at` falls in
    std::size_t columnAt(std::size_t at) const;     // at a character's start
    std::size_t startFrom(std::size_t at) const;    // the first character's start at or after `at`
    void insert(std::string_view typed);
    void erase(std::size_t from, std::size_t to);
    void cut(std::size_t from, std::size_t to);  // erases, keeping what went for Ctrl-Y
    void recall(std::size_t index);
    std::size_t previous(std::size_t at) const;  // the start of the character before
    std::size_t next(std::size_t at) const;      // the start of the character after
    std::string_view characterFrom(std::size_t at) const;
    std::size_t wordStartBefore(std::size_t at) const;
    std::size_t wordEndAfter(std::size_t at) const;

    // The keys' edits; each says whether the line is to be drawn again.
    bool edit(Key key);
    bool moveLeft();
    bool moveRight();
    bool moveHome();
    bool moveEnd();
    bool moveWordLeft();
    bool moveWordRight();
    bool deleteBefore();
    bool deleteUnder();
    bool cutToStart();
    bool cutToEnd();
    bool cutToBlankBefore();
    bool cutWordAfter();
    bool cutWordBefore();
    bool yank();
    bool transpose();
    bool older();
    bool newer();
    bool startSearch();
    void type(std::string_view text, OutputBuffer& out);

    Outcome pressWhileSearching(Key key, std::string_view text, OutputBuffer& out);
    void seek(std::size_t after);   // the newest line before `after` with the sought text
    void endSearch();
    void giveBackTheLine();
    void label();                   // what the search shows before the line

    std::size_t lineColumn() const { return promptColumn_ + labelColumns_; }
    std::size_t room() const;
    // Scrolls the line sideways, if need be, to bring the cursor into view.
    void scrollToCursor();
    void redraw(OutputBuffer& out);
    void draw(OutputBuffer& out) const;  // back to the prompt's end, then drawFromPrompt
    ShownColumns shownColumns() const;
    // `Out` is the output, or a string for the line that stays on the screen.
    template <typename Out>
    void appendShownPart(Out& out, bool withCursor) const;

    std::size_t promptColumn_;
    std::size_t width_;
    const History& history_;
    std::string& cutText_;       // what the last cut took, for Ctrl-Y
    TerminalWidths& widths_;
    std::string text_;
    std::vector<Character> characters_;  // the line's, in order
    std::size_t columns_ = 0;            // the whole line's
    std::size_t cursor_ = 0;
    std::size_t recalled_;       // which history line is shown; size() for the new one
    std::string unfinished_;     // the new line, while older ones are shown
    std::size_t scroll_ = 0;     // the first column shown
    bool cutByLastKey_ = false;  // cuts in a row gather into one piece
    bool cutJoins_ = false;
    std::optional<Search> search_;
    std::string label_;          // shown between the prompt and the line
    std::size_t labelColumns_ = 0;
};

}  // namespace qx
