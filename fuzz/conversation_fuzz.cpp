// Fuzzes the whole session with arbitrary typing: it must end when the input
// ends, with the farewell and the final pause, without looping or crashing,
// and every menu shown must have cost at least one typed character.
// A first byte below 64 makes the screen fail at that show: the run must
// then end with status 1; otherwise with status 0, after the farewell.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/session.h"
#include "recording_console.h"
#include "screens/screens.h"

using namespace qx;

namespace {

std::size_t menus = 0;

void countedMenu(Console& console, const std::string& name) {
    ++menus;
    showMenuScreen(console, name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    menus = 0;
    int failAt = size > 0 && data[0] < 64 ? data[0] : RecordingConsole::kNeverFails;
    RecordingConsole console(failAt);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    int status = runSession(console, in, {showOpening, countedMenu, showFarewell});
    if (status != (console.failed() ? 1 : 0)) std::abort();

    const auto& events = console.events();
    bool farewell = events.size() >= 2 && events[events.size() - 2].kind == ConsoleEvent::Kind::Pause;
    if (!console.failed() && !farewell) std::abort();
    if (menus > size + 1) std::abort();
    return 0;
}
