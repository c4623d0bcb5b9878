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

Waited KeyReader::nextKeyBefore(std::string& key, Clock::time_point deadline) {
    if (!hasKeys()) return Waited::Ended;
    return framer_.nextBefore(*this, deadline, key);
}

// A byte at a time: what the run never asks for stays with the terminal,
// for whoever reads it next (the shell, after the end). A terminal cannot
// be looked at without reading it, so a pause sees nothing more than it
// has read.
Waited KeyReader::more(RestOfKey wait, int firstByteMs) {
    switch (wait) {
    case RestOfKey::FirstByte: return input_.readMore(firstByteMs, 1);
    case RestOfKey::Briefly: return input_.readMore(kRestOfKeyMs, 1);
    case RestOfKey::WhatHasCome: return input_.readMore(0, 1);
    case RestOfKey::WhatCanBeSeen: break;
    }
    return Waited::TimedOut;
}

Waited KeyReader::waitUntil(Clock::time_point deadline) { return waitFor(-1, millisecondsUntil(deadline)); }

}  // namespace qx::posix
