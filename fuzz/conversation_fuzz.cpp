// Fuzzes the whole conversation with arbitrary typing: it must end when the
// input ends, with the farewell and the final pause, without looping or
// crashing, and every menu shown must have cost at least one typed character.
// A first byte below 64 makes the screen fail at that flush: the run must
// then end with status 1; otherwise with status 0, after the farewell.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/session.h"
#include "tests/support/recording_console.h"

namespace {

class Screen : public std::stringbuf {
public:
    explicit Screen(int flushesBeforeFailing) : flushesLeft_(flushesBeforeFailing) {}
    bool failed = false;

protected:
    int sync() override {
        if (flushesLeft_ >= 0 && flushesLeft_-- == 0) failed = true;
        return failed ? -1 : 0;
    }

private:
    int flushesLeft_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int failAt = size > 0 && data[0] < 64 ? data[0] : -1;
    Screen screen(failAt);
    std::ostream out(&screen);
    RecordingConsole console(screen);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    int status = runCalculator(console, in, out);
    if (status != (screen.failed ? 1 : 0)) std::abort();

    const auto& events = console.events();
    bool farewell = !events.empty() && events.back().kind == ConsoleEvent::Kind::Pause;
    if (!screen.failed && !farewell) std::abort();
    std::size_t menus = 0;
    for (const ConsoleEvent& event : events)
        if (event.kind == ConsoleEvent::Kind::Text && event.text.rfind("Hello, ", 0) == 0) ++menus;
    if (menus > size + 1) std::abort();
    return 0;
}
