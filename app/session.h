#pragma once
// The whole conversation with the user: opening show, name and welcome, one
// operation after another, farewell show, final pause.

#include <string>

#include "console/console.h"
#include "console/platform.h"

namespace qx {

// The screens the session shows at its opening, menu and farewell points.
struct Screens {
    void (*opening)(Console&);
    void (*menu)(Console&, const std::string& name);
    void (*farewell)(Console&, const std::string& name);
};

// Runs the calculator, reading what is typed; returns the exit status: 0, or 1
// when a write to the console failed, which ends the session there. When
// the input ends at any read the session goes straight to the farewell, as
// if the user had declined another operation.
int runSession(Console& console, TypedText& typed, const Screens& screens);

}  // namespace qx
