/*
 * Copies buffered text in one pass, dropping the marks and, between them, the characters that
 * would pass the right edge. The column is tracked through drawings and sentences alike, since a
 * drawing may start in the middle of a row. Escape sequences and line breaks are copied whatever
 * the column.
 */
#include "terminal/drawing_cut.h"

#include <algorithm>

#include "terminal/escapes.h"
#include "text/grapheme.h"
#include "text/width.h"

namespace qx {

namespace {

// What ends a stretch of characters: a control of the terminal's, or a mark of ours.
constexpr char kStretchEnds[] = {'\x1b', '\n', '\r', kDrawingStarts, kDrawingEnds};

bool isMark(char byte) { return byte == kDrawingStarts || byte == kDrawingEnds; }

}  // namespace

bool holdsDrawing(std::string_view text) { return text.find(kDrawingStarts) != std::string_view::npos; }

std::string cutDrawings(std::string_view text, std::size_t columns, std::size_t column) {
    std::string written;
    written.reserve(text.size());
    bool drawing = false;
    std::size_t stretchEnd = 0;  // where the characters at `at` stop
    for (std::size_t at = 0; at < text.size();) {
        char byte = text[at];
        if (isMark(byte)) {
            drawing = byte == kDrawingStarts;
            ++at;
            continue;
        }
        std::size_t length;
        if (byte == '\x1b') {
            length = escapes::lengthOfSequence(text.substr(at));
            // kClear begins with this sequence, so a clear brings the column back to 0 as well.
            if (text.substr(at, length) == escapes::kHome) column = 0;
        } else if (byte == '\n' || byte == '\r') {
            length = 1;
            column = 0;
        } else if (static_cast<unsigned char>(byte) < 0x20) {
            length = 1;
        } else {
            // A character with its marks, within its stretch.
            if (stretchEnd <= at)
                stretchEnd = std::min(text.find_first_of(std::string_view(kStretchEnds, sizeof kStretchEnds), at),
                                      text.size());
            length = graphemeLength(text.substr(at, stretchEnd - at));
            std::size_t width = columnsOf(text.substr(at, length));
            bool fits = !drawing || columns == 0 || column + width <= columns;
            // Counted even when the character is left out, so that nothing narrower after it slips
            // in: at 10 columns, a wide character at column 9 makes this 11, and a narrow one
            // behind it is dropped too.
            column += width;
            if (!fits) {
                at += length;
                continue;
            }
        }
        written.append(text.substr(at, length));
        at += length;
    }
    return written;
}

}  // namespace qx
