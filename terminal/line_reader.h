#pragma once
// What the session reads. Where the program edits the lines, each line is
// typed into a line editor that starts after what the console wrote, and
// goes into the history when entered; elsewhere the bytes come as they
// are. Both wait through the console, which redraws after a resize.

#include <string>

#include "console/platform.h"
#include "terminal/ansi_console.h"
#include "terminal/keyboard.h"
#include "terminal/line_editor.h"

namespace qx {

class LineReader : public TypedText {
public:
    // Each line edited on the console, from the keys typed.
    LineReader(AnsiConsole& console, Keyboard& keys) : console_(console), keys_(&keys) {}
    // Each line as it comes, in bytes.
    LineReader(AnsiConsole& console, ByteSource& bytes) : console_(console), bytes_(&bytes) {}

    // What the session reads next: where the lines are edited, one whole
    // line with its line break; elsewhere the bytes as the byte source
    // gives them (from a terminal a line, from a pipe or a file what one
    // read brings). False at the end of the input (Ctrl-D on an empty line,
    // or the keyboard went away).
    bool read(std::string& text) override;

private:
    bool edit(std::string& line);

    AnsiConsole& console_;
    Keyboard* keys_ = nullptr;
    ByteSource* bytes_ = nullptr;
    History history_;
    std::string cut_;  // what the editor's last cut took, for Ctrl-Y on any line
};

}  // namespace qx
