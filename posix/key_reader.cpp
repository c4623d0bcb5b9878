#include "posix/key_reader.h"

#include <algorithm>

#include "posix/terminal_modes.h"
#include "posix/waiting.h"

namespace qx::posix {

namespace {

// Milliseconds from now to `deadline`, rounded up; none when it has passed.
int millisecondsUntil(Keyboard::Clock::time_point deadline) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Keyboard::Clock::now()).count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
}

}  // namespace

Waited KeyReader::nextKey(std::string& key, Taking taking) {
    if (!hasKeys()) return Waited::Ended;
    KeyMode keyMode;  // a run whose terminal edits its own lines, at a pause
    return framer_.next(*this, taking, key);
}

Waited KeyReader::nextKeyBefore(std::string& key, Clock::time_point deadline) {
    if (!hasKeys()) return Waited::Ended;
    firstByteBy_ = deadline;
    timedOut_ = false;
    Waited waited = framer_.next(*this, Taking::AsItComes, key);
    firstByteBy_.reset();
    return waited == Waited::Ended && timedOut_ ? Waited::TimedOut : waited;
}

// A byte at a time: what the run never asks for stays with the terminal,
// for whoever reads it next (the shell, after the end). A terminal cannot
// be looked at without reading it, so a pause sees nothing more than it
// has read.
Waited KeyReader::more(RestOfKey wait) {
    switch (wait) {
    case RestOfKey::FirstByte:
        if (firstByteBy_) {
            Waited waited = input_.readMore(millisecondsUntil(*firstByteBy_), 1);
            timedOut_ = waited == Waited::TimedOut;
            return waited;
        }
        return input_.readMore(-1, 1);
    case RestOfKey::Briefly: return input_.readMore(kRestOfKeyMs, 1);
    case RestOfKey::WhatHasCome: return input_.readMore(0, 1);
    case RestOfKey::WhatCanBeSeen: break;
    }
    return Waited::TimedOut;
}

Waited KeyReader::waitUntil(Clock::time_point deadline) { return waitFor(-1, millisecondsUntil(deadline)); }

}  // namespace qx::posix
