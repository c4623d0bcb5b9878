#pragma once
// How many columns text takes on a terminal.

#include <cstddef>
#include <string_view>

// The columns a text takes: wide characters two, controls and the marks
// that join a character none, everything else one. A byte that is not
// valid UTF-8 takes one, as the replacement a terminal shows for it.
std::size_t columnsOf(std::string_view text);
