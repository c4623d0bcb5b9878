#pragma once
// The whole conversation with the user: opening show, name and welcome, one
// operation after another, farewell show, final pause.

#include <istream>
#include <ostream>
#include <string>

#include "console/console.h"
#include "screens/screens.h"

// The record of one run.
struct RunState {
    std::string name;
    char operatorCode = '\0';
    float firstNumber = 0;
    float secondNumber = 0;
    float answer = 0;
    char reply = '\0';
};

// The screens the conversation shows at its opening, menu and farewell points.
struct Screens {
    void (*opening)(Console&, std::ostream&) = showOpening;
    void (*menu)(Console&, std::ostream&, const std::string& name) = showMenuScreen;
    void (*farewell)(Console&, std::ostream&, const std::string& name) = showFarewell;
};

// Runs the calculator on these streams; returns the exit status: 0, or 1 when
// a write to `out` failed, which ends the conversation there. When the input
// ends at any read the conversation goes straight to the farewell, as if the
// user had declined another operation.
int runCalculator(Console& console, std::istream& in, std::ostream& out, const Screens& screens = {});

// Writes an answer as the stream writes a double by default (six significant
// digits), but every not-a-number as "nan".
void writeAnswer(std::ostream& out, float answer);
