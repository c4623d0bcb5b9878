#include "terminal/line_reader.h"

#include "terminal/keys.h"

namespace qx {

namespace {

bool calledForARedraw(Waited waited) { return waited == Waited::Resized || waited == Waited::Resumed; }

}  // namespace

bool LineReader::read(std::string& text) {
    if (keys_) {
        if (!edit(text)) return false;
        text += '\n';
        return true;
    }
    for (;;) {
        Waited waited = bytes_->nextBytes(text);
        if (waited == Waited::Input) return !text.empty();
        if (!calledForARedraw(waited)) return false;
        console_.drawAgain(waited);
    }
}

bool LineReader::edit(std::string& line) {
    AnsiConsole::Room room = console_.roomForALine();
    LineEditor editor(room.promptColumn, room.width, history_, cut_);
    console_.setEditedLine(&editor);
    LineEditor::Outcome outcome = LineEditor::Outcome::Editing;
    for (std::string key, drawn; outcome == LineEditor::Outcome::Editing;) {
        Waited waited = keys_->nextKey(key, Keyboard::Taking::AsItComes);
        if (waited == Waited::Input) {
            outcome = editor.press(decodeKey(key), key, drawn);
            console_.drawNow(drawn);
        } else if (calledForARedraw(waited)) {
            console_.drawAgain(waited);
        } else {
            outcome = LineEditor::Outcome::Ended;
        }
    }
    console_.setEditedLine(nullptr);
    // The line stays on the screen as it now stands, entered or not.
    console_.keepTypedLine(editor.shown());
    if (outcome == LineEditor::Outcome::Ended) return false;
    console_.write("\n");
    console_.flush();
    history_.add(editor.text());
    line = editor.text();
    return true;
}

}  // namespace qx
