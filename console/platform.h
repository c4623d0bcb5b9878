#pragma once
// Runs the session on this system's console: standard input and output,
// the terminal taken at the start and put back at the end, however the run
// ends, and a failed write reported. Each system's back end defines it.

#include <cstring>
#include <ostream>
#include <string>

#include "console/console.h"

namespace qx {

// What the user types, as the session reads it.
class TypedText {
public:
    virtual ~TypedText() = default;
    // The next of what was typed: where the program edits the lines, one
    // whole line with its line break; elsewhere what the input gives at
    // once, perhaps part of a line. False at the end of the input.
    virtual bool read(std::string& text) = 0;
};

using SessionRunner = int (*)(Console& console, TypedText& typed);

// Returns the exit status: the session's, or 1 after a failed write to
// standard output, reported by reportCannotWrite.
int runOnConsole(SessionRunner session);

constexpr const char* kCannotWrite = "qxcalc: cannot write to standard output: ";

// Says on `err` that standard output cannot be written, and why (an errno
// value); gives the exit status for it.
inline int reportCannotWrite(std::ostream& err, int error) {
    err << kCannotWrite << std::strerror(error) << std::endl;
    return 1;
}

}  // namespace qx
