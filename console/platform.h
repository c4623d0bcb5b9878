#pragma once
// Runs a conversation on this system's console: standard input and output,
// the terminal taken at the start and put back at the end, however the run
// ends, and a failed write reported.

#include <istream>
#include <ostream>

#include "console/console.h"

using Conversation = int (*)(Console& console, std::istream& in, std::ostream& out);

// Returns the exit status: the conversation's, or 1 after a failed write to
// standard output, with the reason on standard error.
int runOnConsole(Conversation conversation);
