#pragma once
// What the program sends to standard output besides the text, decided in
// one place for every system from what standard output is and from the
// environment: TERM and NO_COLOR are read here alone.

#include <cstdlib>
#include <cstring>

namespace qx {

struct OutputStyle {
    bool escapes = false;  // clears, the alternate screen, the cursor, as escape sequences
    bool colours = false;
};

// What standard output is.
enum class StandardOutput {
    PipeOrFile,  // text alone
    Terminal,    // escape sequences, if TERM names a terminal that takes them
    Console,     // the Windows console: colours through its own calls, whatever TERM says
};

// Text alone to a pipe or a file, or to a terminal when TERM is unset or
// "dumb"; everything but colour when NO_COLOR is set and not empty (the
// no-color.org convention).
inline OutputStyle outputStyleFor(StandardOutput output, const char* term, const char* noColor) {
    OutputStyle style;
    style.escapes = output == StandardOutput::Terminal && term && *term && std::strcmp(term, "dumb") != 0;
    style.colours = (style.escapes || output == StandardOutput::Console) && !(noColor && *noColor);
    return style;
}

// The style for this run, from its environment.
inline OutputStyle outputStyleFor(StandardOutput output) {
    return outputStyleFor(output, std::getenv("TERM"), std::getenv("NO_COLOR"));
}

}  // namespace qx
