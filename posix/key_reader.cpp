#include "posix/key_reader.h"

#include <algorithm>
#include <optional>

#include "posix/terminal_modes.h"
#include "posix/waiting.h"
#include "terminal/keys.h"

namespace qx::posix {
namespace {

// The bytes of an escape sequence or of one character arrive together: a
// short wait tells whether more belong to it, and a lone Esc from a
// sequence.
constexpr int kRestOfKeyMs = 100;

// How long to wait for more of the key, in milliseconds (for ever when
// negative), after the bytes typed so far; nothing when it is handed over
// as it is. The first byte is waited for as long as it takes; the rest of a
// sequence or of a character cut short, a short while. What may join whole
// characters (a joiner and the emoji after it, a mark after a letter) is
// taken with them only if it has come already. A letter of one byte is
// handed to the line editor at once, without that look: the editor joins a
// mark typed later to it itself, and terminals join a mark to the
// character before it whenever it comes. The parts of an emoji sequence a
// terminal such as tmux joins only when they come in one write, so they
// are taken together.
std::optional<int> waitForRestOfKey(std::string_view typed, const KeyScan& scan, Keyboard::Taking taking) {
    if (scan.complete) return std::nullopt;
    if (typed.empty()) return -1;
    if (!scan.wholeText) return kRestOfKeyMs;
    bool oneByte = scan.length == 1 && static_cast<unsigned char>(typed[0]) < 0x80;
    if (taking == Keyboard::Taking::WholeCharacter || !oneByte) return 0;
    return std::nullopt;
}

}  // namespace

Waited KeyReader::nextKey(std::string& key, Taking taking) {
    if (!hasKeys()) return Waited::Ended;
    KeyMode keyMode;  // a run whose terminal edits its own lines, at a pause
    for (;;) {
        std::string_view typed = input_.unused();
        KeyScan scan = scanKey(typed);
        if (std::optional<int> wait = waitForRestOfKey(typed, scan, taking)) {
            // A byte at a time: what the run never asks for stays with the
            // terminal, for whoever reads it next (the shell, after the end).
            Waited more = input_.readMore(*wait, 1);
            if (more == Waited::Input) continue;
            // Whoever waits draws again; what came of the key stays unused.
            if (more == Waited::Resized || more == Waited::Resumed) return more;
        }
        typed = input_.unused();
        if (typed.empty()) return Waited::Ended;
        std::size_t length = scan.length > 0 ? std::min(scan.length, typed.size()) : typed.size();
        key.assign(typed.substr(0, length));
        input_.use(length);
        return Waited::Input;
    }
}

Waited KeyReader::waitUntil(Clock::time_point deadline) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return waitFor(-1, static_cast<int>(std::max<decltype(left)>(left, 0)));
}

}  // namespace qx::posix
