// The line editor's cost per key: types `lines` lines of `length` letters
// each, and Enter, through the line reader and the console, into an output
// that drops what it gets. Under callgrind, the run with some lines
// less the run with none, divided by the keys, is what a key costs.
//   line_editor_keys LENGTH LINES
#include <cstdlib>
#include <string>

#include "terminal/ansi_console.h"
#include "terminal/line_reader.h"

namespace {

class DroppedOutput : public qx::Output {
public:
    int writeAll(std::string_view) override { return 0; }
    std::optional<qx::WindowSize> windowSize() override { return qx::WindowSize{80, 24}; }
};

// Letters, a line at a time, each line ended by Enter.
class TypedLines : public qx::Keyboard {
public:
    TypedLines(std::size_t length, std::size_t lines) : length_(length), keysLeft_((length + 1) * lines) {}
    bool hasKeys() const override { return true; }
    qx::Waited nextKey(std::string& key, Taking) override {
        if (keysLeft_ == 0) return qx::Waited::Ended;
        --keysLeft_;
        key.assign(1, inLine_ == length_ ? '\r' : static_cast<char>('a' + inLine_ % 26));
        inLine_ = inLine_ == length_ ? 0 : inLine_ + 1;
        return qx::Waited::Input;
    }
    qx::Waited waitUntil(Clock::time_point) override { return qx::Waited::TimedOut; }

private:
    std::size_t length_, keysLeft_, inLine_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) return 2;
    TypedLines keys(std::strtoul(argv[1], nullptr, 10), std::strtoul(argv[2], nullptr, 10));
    DroppedOutput output;
    qx::AnsiConsole console(output, {true, true}, keys);
    qx::LineReader reader(console, keys);
    for (std::string line; reader.read(line);) {
    }
    return 0;
}
