/*
 * Reads the name byte by byte from the stream's buffer and makes a separate copy fit for the
 * screen. The stored name keeps its control characters; shownName replaces them only in the text
 * it returns.
 */
#include "calculator/name.h"

#include "text/utf8.h"

namespace qx {

namespace {

// Cuts a character split at the end of the kept bytes.
void dropSplitCharacter(std::string& name) {
    // Steps back over continuation bytes to the byte before them: from a tail of E2 82 it reaches
    // E2, and both go when no character decodes there.
    std::size_t lead = name.size();
    while (lead > 0 && name.size() - lead < 4 && (static_cast<unsigned char>(name[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0) return;
    --lead;
    if (decodeUtf8(std::string_view(name).substr(lead)).length == 0) name.resize(lead);
}

}  // namespace

bool readName(std::istream& in, std::string& name) {
    name.clear();
    std::istream::sentry ready(in, true);  // blanks are part of the name
    if (!ready) return false;
    std::streambuf& typed = *in.rdbuf();
    bool cut = false;
    for (int next = typed.sbumpc();; next = typed.sbumpc()) {
        if (next == std::char_traits<char>::eof()) {
            // A last line without a line break still counts as a name, so failbit is left out once
            // something was read.
            in.setstate(name.empty() && !cut ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
            if (name.empty() && !cut) return false;
            break;
        }
        if (next == '\n') break;
        if (name.size() < kLongestName)
            name += static_cast<char>(next);
        else
            cut = true;
    }
    // After a cut the last kept byte is not the line's end, so a carriage return there stays.
    if (cut) dropSplitCharacter(name);
    else if (!name.empty() && name.back() == '\r') name.pop_back();
    return true;
}

std::string shownName(std::string_view name) {
    std::string shown;
    shown.reserve(name.size());
    while (!name.empty()) {
        Utf8Char character = shownCharacter(name);
        if (!character.valid || isControl(character.codePoint))
            shown += '?';
        else
            shown.append(name.substr(0, character.length));
        name.remove_prefix(character.length);
    }
    return shown;
}

}  // namespace qx
