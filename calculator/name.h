#pragma once
// The user's name: one line as typed, shown so that it cannot drive the terminal.

#include <string>
#include <string_view>

namespace qx {

// The most of a name that is kept; the rest of its line is read and dropped.
constexpr std::size_t kLongestName = 1000;

// A name as its line was read: at most kLongestName bytes of it, `cut`
// when there were more. A character split at the cut is dropped; else one
// carriage return before the line break (a line saved on Windows) is.
void trimName(std::string& name, bool cut);

// The name as it is shown: each control character (C0, DEL, C1), each byte
// that starts no valid UTF-8 character and a character cut short at the end
// become one '?' each, as `ls` shows such file names.
std::string shownName(std::string_view name);

}  // namespace qx
