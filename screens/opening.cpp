#include "screens/screens.h"

void showOpening(Console&, std::ostream&) {}
