#include "terminal/line_reader.h"

#include "terminal/keys.h"

namespace qx {

namespace {

// The width of a row when the terminal does not say.
constexpr std::size_t kUsualColumns = 80;

bool endsAWait(Waited waited) { return waited == Waited::Ended || waited == Waited::TimedOut; }

}  // namespace

LineReader::LineReader(Keyboard& keyboard, FrameWriter& frames, bool editing)
    : keyboard_(keyboard), frames_(frames), editing_(editing) {}

bool LineReader::read(std::string& text) {
    if (editing_) {
        if (!edit(text)) return false;
        text += '\n';
        return true;
    }
    for (;;) {
        Waited waited = keyboard_.nextBytes(text);
        if (waited == Waited::Input) return !text.empty();
        if (endsAWait(waited)) return false;
        drawAgain(nullptr);
    }
}

bool LineReader::edit(std::string& line) {
    LineEditor editor(frames_.cursorColumn(), rowWidth(), history_);
    LineEditor::Outcome outcome = LineEditor::Outcome::Editing;
    for (std::string key, drawn; outcome == LineEditor::Outcome::Editing;) {
        Waited waited = keyboard_.nextKey(key);
        if (endsAWait(waited)) {
            outcome = LineEditor::Outcome::Ended;
        } else if (waited != Waited::Input) {
            drawAgain(&editor);
        } else {
            outcome = editor.press(decodeKey(key), key, drawn);
            // A failed write shows at the session's next flush.
            frames_.writeNow(drawn);
        }
    }
    // The line stays on the screen as it now stands, entered or not.
    frames_.rememberEditedLine(editor.drawnFromPrompt());
    frames_.editedLineDone();
    if (outcome == LineEditor::Outcome::Ended) return false;
    frames_.append("\n");
    frames_.flush();
    history_.add(editor.text());
    line = editor.text();
    return true;
}

void LineReader::drawAgain(LineEditor* editor) {
    // Only now does the screen memory need the line as it stands: a key
    // draws what it changed, and is not remembered on its own.
    if (editor) {
        editor->resize(rowWidth());
        frames_.rememberEditedLine(editor->drawnFromPrompt());
    }
    frames_.redraw();
}

std::size_t LineReader::rowWidth() {
    std::optional<WindowSize> window = keyboard_.windowSize();
    return window ? window->columns : kUsualColumns;
}

}  // namespace qx
