// The line editor's cost per key: types `lines` lines of `length` letters
// each, and Enter, through the line reader and the frame writer, into an
// output that drops what it gets. Under callgrind, the run with some lines
// less the run with none, divided by the keys, is what a key costs.
//   line_editor_keys LENGTH LINES
#include <cstdlib>
#include <string>

#include "terminal/frame_writer.h"
#include "terminal/line_reader.h"

namespace {

class DroppedOutput : public qx::Output {
public:
    int writeAll(std::string_view) override { return 0; }
};

// Letters, a line at a time, each line ended by Enter.
class TypedLines : public qx::Keyboard {
public:
    TypedLines(std::size_t length, std::size_t lines) : length_(length), keysLeft_((length + 1) * lines) {}
    qx::Waited nextKey(std::string& key) override {
        if (keysLeft_ == 0) return qx::Waited::Ended;
        --keysLeft_;
        key.assign(1, inLine_ == length_ ? '\r' : static_cast<char>('a' + inLine_ % 26));
        inLine_ = inLine_ == length_ ? 0 : inLine_ + 1;
        return qx::Waited::Input;
    }
    qx::Waited nextBytes(std::string&) override { return qx::Waited::Ended; }
    qx::Waited waitUntil(Clock::time_point) override { return qx::Waited::TimedOut; }
    std::optional<qx::WindowSize> windowSize() override { return qx::WindowSize{80, 24}; }

private:
    std::size_t length_, keysLeft_, inLine_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) return 2;
    TypedLines keys(std::strtoul(argv[1], nullptr, 10), std::strtoul(argv[2], nullptr, 10));
    DroppedOutput output;
    qx::FrameWriter frames(output, true);
    qx::LineReader reader(keys, frames, true);
    for (std::string line; reader.read(line);) {
    }
    return 0;
}
