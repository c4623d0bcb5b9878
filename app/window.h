#pragma once
// The window the screens need, and a word with the user when theirs is
// smaller: before the show, so nothing of it scrolls away unseen.

#include "app/session.h"
#include "console/console.h"

namespace qx {

// The size of window the screens are drawn for: their widest row, and their
// tallest screen with the rows an operation writes under the menu. Measured
// by running the session itself, typed at line by line (the operator that
// takes the most numbers, from the operator table), on a console that only
// counts (and has no window, so nothing there asks about one).
WindowSize windowSizeNeeded(const Screens& screens);

// When the console shows in a window smaller than the screens are drawn
// for: says so, with both sizes and what a smaller window costs, and waits
// until the window is big enough or a key is pressed (the key is dropped).
// Nothing otherwise.
void askForABigEnoughWindow(Console& console, const Screens& screens);

}  // namespace qx
