#include "screens/screens.h"

void showMenuScreen(Console&, std::ostream&, const std::string&) {}
