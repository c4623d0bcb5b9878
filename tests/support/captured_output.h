#pragma once
// Test fixture: the terminal's end of the program's output, keeping what was
// written, one entry a write; it can be told to fail, as a full disk does.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/output_buffer.h"

namespace qx {

class CapturedOutput : public Output {
public:
    std::vector<std::string> writes;
    int failWith = 0;                   // an errno value: every write from now on fails with it
    std::optional<WindowSize> window;   // the window's size, as the terminal says it
    int sizeAsked = 0;

    std::optional<WindowSize> windowSize() override {
        ++sizeAsked;
        return window;
    }

    int writeAll(std::string_view bytes) override {
        if (failWith != 0) return failWith;
        writes.emplace_back(bytes);
        return 0;
    }

    std::string all() const {
        std::string joined;
        for (const std::string& write : writes) joined += write;
        return joined;
    }
};

// What the screen or the line editor appends to the output, kept unwritten
// to be looked at; `clear` drops it.
struct Drawing {
    struct Nowhere : Output {
        int writeAll(std::string_view) override { return 0; }
    };
    Nowhere nowhere;
    OutputBuffer buffer{nowhere};

    std::string text() const { return std::string(buffer.pending()); }
    void clear() { buffer.flush(); }
};

}  // namespace qx
