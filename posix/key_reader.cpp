#include "posix/key_reader.h"

#include <algorithm>

#include "posix/terminal_modes.h"
#include "posix/waiting.h"

namespace qx::posix {

Waited KeyReader::nextKey(std::string& key, Taking taking) {
    if (!hasKeys()) return Waited::Ended;
    KeyMode keyMode;  // a run whose terminal edits its own lines, at a pause
    return framer_.next(*this, taking, key);
}

// A byte at a time: what the run never asks for stays with the terminal,
// for whoever reads it next (the shell, after the end). A terminal cannot
// be looked at without reading it, so a pause sees nothing more than it
// has read.
Waited KeyReader::more(RestOfKey wait) {
    switch (wait) {
    case RestOfKey::FirstByte: return input_.readMore(-1, 1);
    case RestOfKey::Briefly: return input_.readMore(kRestOfKeyMs, 1);
    case RestOfKey::WhatHasCome: return input_.readMore(0, 1);
    case RestOfKey::WhatCanBeSeen: break;
    }
    return Waited::TimedOut;
}

Waited KeyReader::waitUntil(Clock::time_point deadline) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return waitFor(-1, static_cast<int>(std::max<decltype(left)>(left, 0)));
}

}  // namespace qx::posix
