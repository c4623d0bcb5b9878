#include "terminal/line_reader.h"

#include "terminal/keys.h"

namespace qx {

LineReader::LineReader(KeySource& keys, FrameWriter& frames, std::function<std::size_t()> rowWidth)
    : keys_(keys), frames_(frames), rowWidth_(std::move(rowWidth)) {}

LineReader::Result LineReader::readLine(std::string& line) {
    LineEditor editor(frames_.cursorColumn(), rowWidth_(), history_);
    editing_ = &editor;
    struct NoLongerEditing {
        LineEditor*& editing;
        ~NoLongerEditing() { editing = nullptr; }
    } noLongerEditing{editing_};

    for (std::string key, drawn;;) {
        if (!keys_.nextKey(key)) return Result::Ended;
        LineEditor::Outcome outcome = editor.press(decodeKey(key), key, drawn);
        // A failed write shows at the session's next flush.
        frames_.writeNow(drawn);
        if (outcome == LineEditor::Outcome::Ended) return Result::Ended;
        if (outcome == LineEditor::Outcome::Entered) break;
    }
    frames_.rememberEditedLine(editor.drawnFromPrompt());
    frames_.enterEditedLine();
    frames_.append("\n");
    frames_.flush();
    history_.add(editor.text());
    line = editor.text();
    return Result::Entered;
}

void LineReader::fitToRow() {
    if (!editing_) return;
    // Only now does the screen memory need the line as it stands: a key
    // draws what it changed, and is not remembered on its own.
    editing_->resize(rowWidth_());
    frames_.rememberEditedLine(editing_->drawnFromPrompt());
}

}  // namespace qx
