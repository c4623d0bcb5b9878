/*
 * Hands the session its input by one of two paths: keys pressed into a fresh line editor until the
 * line is entered or input ends, or bytes passed on unedited.
 */
#include "terminal/line_reader.h"

namespace qx {

bool LineReader::read(std::string& text) {
    if (keys_) {
        if (!edit(text)) return false;
        // Enter on an empty line thus gives "\n", not an empty string, which LineStream would
        // report as end of file.
        text += '\n';
        return true;
    }
    return console_.wait([&] { return bytes_->nextBytes(text); }) == Waited::Input && !text.empty();
}

bool LineReader::edit(std::string& line) {
    AnsiConsole::Room room = console_.roomForALine();
    LineEditor editor(room.promptColumn, room.width, history_, cut_, console_.widths());
    LineEditor::Outcome outcome = LineEditor::Outcome::Editing;
    std::string key;
    auto nextKey = [&] { return keys_->nextKey(key, Keyboard::Taking::AsItComes); };
    while (outcome == LineEditor::Outcome::Editing)
        outcome = console_.wait(nextKey, &editor) == Waited::Input ? console_.press(editor, key)
                                                                     : LineEditor::Outcome::Ended;
    // The line stays on the screen as it now stands, entered or not.
    console_.keepTypedLine(editor.shown());
    // Ending here leaves `line` and the history untouched, and writes no line break.
    if (outcome == LineEditor::Outcome::Ended) return false;
    console_.write("\n");
    console_.flush();
    history_.add(editor.text());
    line = editor.text();
    return true;
}

}  // namespace qx
