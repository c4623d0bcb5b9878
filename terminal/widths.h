#pragma once
// How wide text is on the terminal in front of the user: the one answer the
// screen's layout and the line editor use. Terminals agree on most text and
// draw it as text/width.h counts it; on some characters they differ (emoji
// joined by a zero-width joiner, an emoji with a skin tone, the emoji
// selector, keycaps, conjoining jamo, the soft hyphen and zero-width space,
// emoji newer than the terminal). Those the terminal is asked about, each
// the first time it is met, and its answer kept for the rest of the run.
// Without anyone to ask (a test, a terminal that answers nothing), they
// are counted too.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// Asks the terminal how wide it draws characters.
class WidthAsker {
public:
    virtual ~WidthAsker() = default;
    // The columns the terminal gives each of `characters`, in order, drawn
    // from where its cursor is on a row `columns` wide; none for a
    // character it did not tell.
    virtual std::vector<std::optional<std::size_t>> ask(const std::vector<std::string>& characters,
                                                        std::size_t columns) = 0;
};

// What of one character (a grapheme cluster) is written to the terminal: a
// zero-width joiner that ends it joins nothing and shows as nothing, and
// is left out, for tmux with wrapping off joins the next character written
// anywhere to it, or drops that character.
std::string_view shownPart(std::string_view character);

class TerminalWidths {
public:
    // Counts every character, asking nothing, until given an asker.
    TerminalWidths() = default;
    void askWith(WidthAsker* asker) { asker_ = asker; }
    // The counts alone, for whoever has no terminal to ask.
    static TerminalWidths& counted();

    // Asks, all at once, how wide the terminal draws the characters of
    // `text` that terminals disagree on and that it was not asked about
    // yet; the terminal's cursor is where the text is to go, on a row
    // `columns` wide. A layout learns its text before it measures it.
    void learn(std::string_view text, std::size_t columns);

    // The columns `text` takes on this terminal.
    std::size_t columnsOf(std::string_view text) const;

    // Whether terminals disagree on how wide this one character (a grapheme
    // cluster) is.
    static bool disputed(std::string_view character);

    // The most characters asked about at once: a line of pasted emoji costs
    // a few round trips, not a request the size of the screen.
    static constexpr std::size_t kMostAskedAtOnce = 32;

private:
    std::size_t characterColumns(std::string_view character) const;

    WidthAsker* asker_ = nullptr;
    std::map<std::string, std::size_t, std::less<>> learned_;
};

}  // namespace qx
