#pragma once
// The console's input events, read one at a time from its input handle:
// what the keyboard reads at the console.

#include "windows/console_keyboard.h"

namespace qx {

class ConsoleRecords : public InputEvents {
public:
    // `input`: the console's input HANDLE, kept out of this header's includes.
    explicit ConsoleRecords(void* input) : input_(input) {}

    Waited next(InputEvent& event, int timeoutMs) override;
    std::vector<InputEvent> waiting(std::size_t count) override;
    void giveBack(const std::vector<InputEvent>& events) override;
    void sleep(int milliseconds) override;

private:
    void* input_;
};

}  // namespace qx
