#pragma once
// The command line: none to run the calculator, or the conventional --help and
// --version.

#include <optional>
#include <ostream>

namespace qx {

// Handles the arguments; gives the exit status when the program should end
// here (help, version, or an unknown option), nothing when it should run.
std::optional<int> handleOptions(int argc, const char* const argv[], std::ostream& out, std::ostream& err);

}  // namespace qx
