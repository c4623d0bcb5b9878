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
    PipeOrFile,    // text alone
    Terminal,      // escape sequences, if TERM names a terminal that takes them
    VtConsole,     // a console that takes escape sequences (Windows 10 and later): whatever TERM says
    PlainConsole,  // a console that refuses them (before Windows 10): text alone, as a dumb terminal
};

// Escape sequences to a console that takes them, or to a terminal unless
// TERM is unset or "dumb"; text alone elsewhere. Colours go with the escape
// sequences, unless NO_COLOR is set and not empty (the no-color.org
// convention).
inline OutputStyle outputStyleFor(StandardOutput output, const char* term, const char* noColor) {
    OutputStyle style;
    bool termTakesEscapes = term && *term && std::strcmp(term, "dumb") != 0;
    style.escapes = output == StandardOutput::VtConsole || (output == StandardOutput::Terminal && termTakesEscapes);
    style.colours = style.escapes && !(noColor && *noColor);
    return style;
}

// The style for this run, from its environment.
inline OutputStyle outputStyleFor(StandardOutput output) {
    return outputStyleFor(output, std::getenv("TERM"), std::getenv("NO_COLOR"));
}

}  // namespace qx
