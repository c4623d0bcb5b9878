#pragma once
// The session on a system's standard input and output, put together the
// same way on every system: the console, and the line reader the session
// reads. The system's back end gives the parts, takes the terminal before
// the run and puts it back after it.

#include "console/output_style.h"
#include "console/platform.h"
#include "terminal/ansi_console.h"
#include "terminal/keyboard.h"
#include "terminal/line_reader.h"
#include "terminal/output_buffer.h"
#include "terminal/terminal_keys.h"

namespace qx {

struct TerminalParts {
    Output& output;
    OutputStyle style;
    Keyboard& keyboard;  // the pauses' keys, and the edited lines'
    ByteSource& bytes;   // the lines, where the program does not edit them
    bool editing;        // the program edits the lines: a keyboard at a terminal that takes escapes
};

class TerminalRun {
public:
    explicit TerminalRun(const TerminalParts& parts)
        : keys_(parts.keyboard),
          console_(parts.output, parts.style, keys_, parts.editing ? &keys_ : nullptr),
          lines_(parts.editing ? LineReader(console_, keys_) : LineReader(console_, parts.bytes)) {}

    // Runs the session, with everything it wrote on the screen at its end;
    // gives its exit status.
    int run(SessionRunner session) {
        int status = session(console_, lines_);
        console_.flush();
        return status;
    }
    // The errno value of the first failed write to standard output; 0 while
    // every write succeeded.
    int error() const { return console_.error(); }

private:
    TerminalKeys keys_;  // the keyboard's keys, the terminal's answers told apart from them
    AnsiConsole console_;
    LineReader lines_;
};

}  // namespace qx
