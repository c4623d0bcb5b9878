#pragma once
// Asks a terminal how wide it draws characters: each is written where the
// cursor is, the cursor's place asked after it (ESC [ 6 n), and the row
// erased from there again, the cursor back where it was; the device
// attributes request (ESC [ c) ends the lot, a fence that every terminal
// answers after the rest, so no fixed time is waited for one that answers.
// What is written is erased in the same write, where the layout is about
// to draw anyway.

#include "terminal/output_buffer.h"
#include "terminal/terminal_keys.h"
#include "terminal/widths.h"

namespace qx {

class TerminalAsker : public WidthAsker {
public:
    // Sends the fence at once, with the run's first frame: by the time a
    // width is needed, whether the terminal answers at all is known, and
    // one that answers nothing costs no wait.
    TerminalAsker(OutputBuffer& out, TerminalKeys& keys);

    std::vector<std::optional<std::size_t>> ask(const std::vector<std::string>& characters,
                                                std::size_t columns) override;

private:
    OutputBuffer& out_;
    TerminalKeys& keys_;
};

}  // namespace qx
