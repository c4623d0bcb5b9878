// Fuzzes the whole conversation with arbitrary typing: it must end when the
// input ends, with the farewell and the final pause, without looping or
// crashing, and every menu shown must have cost at least one typed character.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "calculator/main_flow.h"
#include "console/recording_console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    RecordingConsole console(out);
    if (runCalculator(console, in, out) != 0) std::abort();

    const auto& events = console.events();
    if (events.empty() || events.back().kind != ConsoleEvent::Kind::Pause) std::abort();
    std::size_t menus = 0;
    for (const ConsoleEvent& event : events)
        if (event.kind == ConsoleEvent::Kind::Text && event.text.rfind("Hello, ", 0) == 0) ++menus;
    if (menus > size + 1) std::abort();
    return 0;
}
