#pragma once
// The keyboard of a POSIX terminal, read key by key from standard input's
// bytes. A key is taken whole, however many bytes the terminal sends for
// it.

#include <optional>
#include <string>

#include "posix/input_bytes.h"
#include "terminal/keyboard.h"
#include "terminal/keys.h"

namespace qx::posix {

class KeyReader : public Keyboard, private KeySource {
public:
    explicit KeyReader(InputBytes& input) : input_(input) {}

    // Input from a pipe or a file has no keys to press.
    bool hasKeys() const override { return input_.fromTerminal(); }
    Waited nextKey(std::string& key, Taking taking) override;
    Waited waitUntil(Clock::time_point deadline) override;
    Waited nextKeyBefore(std::string& key, Clock::time_point deadline) override;

private:
    std::string_view typed() const override { return input_.unused(); }
    Waited more(RestOfKey wait, int firstByteMs) override;
    void take(std::size_t count) override { input_.use(count); }

    InputBytes& input_;
    KeyFramer framer_;
};

}  // namespace qx::posix
