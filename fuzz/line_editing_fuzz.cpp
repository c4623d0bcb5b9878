// Fuzzes the way from the keyboard to the screen: arbitrary bytes are cut
// into keys, named, and pressed in the line editor, and what it draws is
// played on a model of one terminal row (its width from the first byte).
// After every key: the row starts with the prompt and never wraps, the
// editor draws nothing the row does not understand, the cursor stays in the
// line's room, the line holds no control character and no byte that is not
// UTF-8, a line that fits shows whole with the cursor in its place (and
// nothing of zero width before its first character that shows, which would
// join the prompt; unless Ctrl-R's label stands before it), and while only
// text was typed the line is exactly that text.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "captured_output.h"
#include "terminal/keys.h"
#include "terminal/line_editor.h"
#include "terminal/widths.h"
#include "terminal_row.h"
#include "text/grapheme.h"
#include "text/utf8.h"
#include "text/width.h"

using namespace qx;

namespace {

const std::string kPrompt = "What is your name?";  // and a blank, which the row shows as nothing

void check(bool holds) {
    if (!holds) std::abort();
}

bool isCleanText(std::string_view text) {
    while (!text.empty()) {
        Utf8Char character = decodeUtf8(text);
        if (!character.valid || isControl(character.codePoint)) return false;
        text.remove_prefix(character.length);
    }
    return true;
}

std::string trimmed(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

// The line as the row shows it: nothing of zero width before its first
// character that takes a column, and no joiner that ends a character.
std::string shown(std::string_view line) {
    while (!line.empty() && codePointWidth(decodeUtf8(line).codePoint) == 0) line.remove_prefix(decodeUtf8(line).length);
    std::string text;
    for (std::size_t length; !line.empty(); line.remove_prefix(length)) {
        length = graphemeLength(line);
        text += shownPart(line.substr(0, length));
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t width = 22 + data[0] % 80;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t promptColumn = kPrompt.size() + 1;

    History history;
    history.add("12");
    history.add("\xe4\xb8\xad" "x");
    TerminalRow row(width);
    row.write(kPrompt + " ");
    std::string cut;
    LineEditor editor(promptColumn, width, history, cut);
    Drawing drawing;  // each key's, played on the row
    std::string typed;
    bool onlyText = true;

    while (!bytes.empty()) {
        KeyScan scan = scanKey(bytes);
        std::size_t length = scan.length > 0 ? scan.length : bytes.size();
        std::string key(bytes.substr(0, length));
        bytes.remove_prefix(length);

        Key name = decodeKey(key);
        LineEditor::Outcome outcome = editor.press(name, key, drawing.buffer);
        row.write(drawing.text());
        drawing.clear();
        if (name == Key::Text && typed.size() + key.size() <= LineEditor::kLongestLine) typed += key;
        if (name != Key::Text && name != Key::Ignored) onlyText = false;

        const std::string& line = editor.text();
        check(row.text().compare(0, kPrompt.size(), kPrompt) == 0);
        check(row.unexpected().empty() && !row.wrapped());
        check(row.cursor() >= promptColumn && row.cursor() < width);
        check(isCleanText(line));
        // While Ctrl-R searches, its label stands before the line.
        if (!editor.searching() && columnsOf(line) < width - promptColumn) {
            check(trimmed(row.text()) == trimmed(kPrompt + " " + shown(line)));
            check(row.cursor() == promptColumn + columnsOf(std::string_view(line).substr(0, editor.cursor())));
        }
        if (onlyText) check(line == typed);
        if (outcome != LineEditor::Outcome::Editing) break;
    }
    return 0;
}
