#pragma once
// The user's name: read as one line, shown so that it cannot drive the terminal.

#include <istream>
#include <string>
#include <string_view>

namespace qx {

// The most of a name that is kept; the rest of its line is read and dropped.
constexpr std::size_t kLongestName = 1000;

// Reads one line as the name: everything up to the line break, which is
// consumed; one carriage return before it (a line saved on Windows) is
// dropped. At most kLongestName bytes are kept, never part of a character.
// False when the input ended before the line began.
bool readName(std::istream& in, std::string& name);

// The name as it is shown: each control character (C0, DEL, C1), each byte
// that starts no valid UTF-8 character and a character cut short at the end
// become one '?' each, as `ls` shows such file names.
std::string shownName(std::string_view name);

}  // namespace qx
