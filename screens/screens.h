#pragma once
// The three drawn screens. They write and wait (the shows' delays) through
// the console, and read nothing.

#include <string>

#include "console/console.h"

namespace qx {

// The title show before the name is asked for; ends with bright white in force.
void showOpening(Console& console);

// The greeting, the framed menu of the ten operators and the instruction line;
// ends with bright white in force.
void showMenuScreen(Console& console, const std::string& name);

// The goodbye sign, drawn three times; ends with bright white in force.
void showFarewell(Console& console, const std::string& name);

}  // namespace qx
