#pragma once
// Where the program's bytes go: a terminal, a console, a pipe or a file.

#include <optional>
#include <string_view>

#include "console/console.h"

namespace qx {

class Output {
public:
    virtual ~Output() = default;
    // Writes all of the bytes; gives 0, or the errno value of the write that
    // failed.
    virtual int writeAll(std::string_view bytes) = 0;
    // The size of the window the bytes show in, when there is one and it says.
    virtual std::optional<WindowSize> windowSize() { return std::nullopt; }
};

}  // namespace qx
