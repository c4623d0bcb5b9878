#pragma once
// Drawings cut at the window's right edge. Full-screen programs never let
// the terminal wrap a drawing onto the next row, where it would break the
// rows below; sentences are another matter, and wrap whole. The frame
// writer marks where a drawing starts and ends in what it buffers and
// remembers, and cuts it as it writes, at the window's width then.

#include <cstddef>
#include <string>
#include <string_view>

namespace qx {

// The marks around a drawing: control characters that nothing the program
// shows contains, dropped before the text reaches the terminal.
constexpr char kDrawingStarts = '\x0e';
constexpr char kDrawingEnds = '\x0f';

bool holdsDrawing(std::string_view text);

// `text` as it is to be written on a terminal `columns` wide, whose cursor
// stands in `column`: each row of a drawing without what would reach past
// the last column (a wide character that would not fit whole is left out
// whole; escape sequences all stay, so the colours do), the marks dropped.
// With `columns` 0, nothing is cut.
std::string cutDrawings(std::string_view text, std::size_t columns, std::size_t column);

}  // namespace qx
