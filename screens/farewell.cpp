#include "screens/screens.h"

void showFarewell(Console&, std::ostream&, const std::string&) {}
