#pragma once
// Runs the session on this system's console: standard input and output,
// the terminal taken at the start and put back at the end, however the run
// ends, and a failed write reported. Each system's back end defines it.

#include <cstring>
#include <istream>
#include <ostream>

#include "console/console.h"

namespace qx {

using SessionRunner = int (*)(Console& console, std::istream& in);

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
