/*
 * Tidies a name once its line is read, then builds the form that is safe to display, leaving the
 * typed one as it is.
 */
#include "calculator/name.h"

#include "text/utf8.h"

namespace qx {

namespace {

// Cuts a character split at the end of the kept bytes.
void dropSplitCharacter(std::string& name) {
    std::size_t lead = name.size();
    // Steps back over continuation bytes to reach the lead byte: for a name ending in E2 82, lead
    // ends just after E2, and both bytes go.
    while (lead > 0 && name.size() - lead < 4 && (static_cast<unsigned char>(name[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0) return;
    --lead;
    if (decodeUtf8(std::string_view(name).substr(lead)).length == 0) name.resize(lead);
}

}  // namespace

void trimName(std::string& name, bool cut) {
    if (cut)
        dropSplitCharacter(name);
    else if (!name.empty() && name.back() == '\r')
        name.pop_back();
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
        // An invalid byte is passed here too, after its '?'.
        name.remove_prefix(character.length);
    }
    return shown;
}

}  // namespace qx
