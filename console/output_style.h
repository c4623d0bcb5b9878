#pragma once
// What the program sends to standard output besides the text.

#include <cstring>

namespace qx {

struct OutputStyle {
    bool escapes = false;  // clears, the alternate screen, the cursor
    bool colours = false;
};

// Text alone when standard output is not a terminal, or TERM is unset or
// "dumb"; everything but colour when NO_COLOR is set and not empty
// (the no-color.org convention).
inline OutputStyle outputStyleFor(bool outputIsTerminal, const char* term, const char* noColor) {
    OutputStyle style;
    style.escapes = outputIsTerminal && term && *term && std::strcmp(term, "dumb") != 0;
    style.colours = style.escapes && !(noColor && *noColor);
    return style;
}

}  // namespace qx
