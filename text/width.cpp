/*
 * Adds up the widths of the decoded characters, with one column for whatever does not decode.
 */
#include "text/width.h"

#include "text/unicode_properties.h"
#include "text/utf8.h"

namespace qx {

int codePointWidth(char32_t codePoint) {
    switch (widthClassOf(codePoint)) {
    case WidthClass::Zero:
        return 0;
    case WidthClass::Wide:
        return 2;
    case WidthClass::Narrow:
        break;
    }
    return 1;
}

std::size_t columnsOf(std::string_view text) {
    std::size_t columns = 0;
    while (!text.empty()) {
        Utf8Char character = shownCharacter(text);
        columns += character.valid ? codePointWidth(character.codePoint) : 1;
        // After a character cut short the length is all that is left, so the loop ends.
        text.remove_prefix(character.length);
    }
    return columns;
}

}  // namespace qx
