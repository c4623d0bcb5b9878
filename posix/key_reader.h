#pragma once
// The keyboard of a POSIX terminal, read key by key from standard input's
// bytes. A key is taken whole, however many bytes the terminal sends for
// it.

#include <string>

#include "posix/input_bytes.h"
#include "terminal/keyboard.h"

namespace qx::posix {

class KeyReader : public Keyboard {
public:
    explicit KeyReader(InputBytes& input) : input_(input) {}

    // Input from a pipe or a file has no keys to press.
    bool hasKeys() const override { return input_.fromTerminal(); }
    Waited nextKey(std::string& key, Taking taking) override;
    Waited waitUntil(Clock::time_point deadline) override;

private:
    InputBytes& input_;
};

}  // namespace qx::posix
