#pragma once
// The window the screens need, and a word with the user when theirs is too
// small to keep in view what they need: before the show, so nothing of it
// scrolls away unseen.

#include "app/session.h"
#include "console/console.h"

namespace qx {

// The size of window the screens are drawn for: their widest row, and their
// tallest screen with the rows an operation writes under the menu. Measured
// by running the session itself, typed at line by line (the operator that
// takes the most numbers, from the operator table), on a console that only
// counts (and has no window, so nothing there asks about one).
WindowSize windowSizeNeeded(const Screens& screens);

// The smallest window the screens keep in view all that the user needs in:
// the greeting, every operator with its code, the instruction and the
// prompt, with a refusal above them, and every row of the title show's
// two banners. From this size up the run starts at once, the drawings
// shortened to fit.
constexpr WindowSize kSmallestWindow{40, 20};

// When the console shows in a window smaller than kSmallestWindow: says
// so, with the size the screens are drawn for, this one's, and what a
// smaller window costs, and waits until the window is big enough or a key
// is pressed (the key is dropped). Nothing otherwise.
void askForABigEnoughWindow(Console& console, const Screens& screens);

// The program's run, on its own screens: a window too small is seen to
// before the session starts, so nothing of the show scrolls away unseen.
int runCalculator(Console& console, TypedText& typed);

}  // namespace qx
