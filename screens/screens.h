#pragma once
// The three drawn screens. They only write: text to the stream, colours,
// clears and delays through the console.

#include <ostream>
#include <string>

#include "console/console.h"

// The title show before the name is asked for; ends with bright white in force.
void showOpening(Console& console, std::ostream& out);

// The greeting, the framed menu of the ten operators and the instruction line;
// ends with bright white in force.
void showMenuScreen(Console& console, std::ostream& out, const std::string& name);

// The goodbye sign, drawn three times; ends with bright white in force.
void showFarewell(Console& console, std::ostream& out, const std::string& name);
