#pragma once
// Runs the session on this system's console: standard input and output,
// the terminal taken at the start and put back at the end, however the run
// ends, and a failed write reported. Each system's back end defines it.

#include <istream>

#include "console/console.h"

namespace qx {

using SessionRunner = int (*)(Console& console, std::istream& in);

// Returns the exit status: the session's, or 1 after a failed write to
// standard output, with kCannotWrite and the reason on standard error.
int runOnConsole(SessionRunner session);

constexpr const char* kCannotWrite = "qxcalc: cannot write to standard output: ";

}  // namespace qx
