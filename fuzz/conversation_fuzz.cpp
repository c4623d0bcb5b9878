// Fuzzes the whole session with arbitrary typing. A first byte below 64 is
// the number of flushes the console allows before its writes fail: the
// session must then end with status 1. Otherwise it must end with status 0,
// its last step the final pause after the farewell, and show at most one
// menu more than the bytes typed. A session that loops is caught by the
// fuzzer's own time limit on each input.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/session.h"
#include "recording_console.h"
#include "typed_string.h"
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
    // The first byte, when it fails no flush, also cuts the input into pieces.
    std::size_t piece = size > 0 && data[0] >= 64 && data[0] < 72 ? data[0] - 63u : TypedString::kLines;
    TypedString in(std::string(reinterpret_cast<const char*>(data), size), piece);
    int status = runSession(console, in, {showOpening, countedMenu, showFarewell});
    if (status != (console.failed() ? 1 : 0)) std::abort();

    const auto& events = console.events();
    bool farewell = events.size() >= 2 && events[events.size() - 2].kind == ConsoleEvent::Kind::Pause;
    if (!console.failed() && !farewell) std::abort();
    if (menus > size + 1) std::abort();
    return 0;
}
