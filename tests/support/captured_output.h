#pragma once
// Test fixture: the terminal's end of the frame writer, keeping what was
// written, one entry a write; it can be told to fail, as a full disk does.

#include <string>
#include <string_view>
#include <vector>

#include "terminal/frame_writer.h"

namespace qx {

class CapturedOutput : public Output {
public:
    std::vector<std::string> writes;
    int failWith = 0;  // an errno value: every write from now on fails with it
    std::size_t width = 0;  // the window's width, as the terminal says it; 0 for none

    std::size_t columns() override { return width; }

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

}  // namespace qx
