/*
 * Measures characters by how far the cursor moves: one write draws them in turn at the same spot,
 * and the position reports that come back are paired with them by order. Widths are worked out
 * only when the number of reports is exactly what was asked for; otherwise every entry stays
 * empty.
 */
#include "terminal/width_asker.h"

#include "terminal/escapes.h"

namespace qx {

TerminalAsker::TerminalAsker(OutputBuffer& out, TerminalKeys& keys) : out_(out), keys_(keys) {
    out_.append(escapes::kAskAttributes);
    keys_.fenceSent();
}

std::vector<std::optional<std::size_t>> TerminalAsker::ask(const std::vector<std::string>& characters,
                                                           std::size_t columns) {
    std::vector<std::optional<std::size_t>> widths(characters.size());
    if (!keys_.mayAsk()) return widths;
    std::string request;
    request.append(escapes::kSaveCursor).append(escapes::kAskPosition);
    for (const std::string& character : characters) {
        request.append(shownPart(character)).append(escapes::kAskPosition);
        request.append(escapes::kRestoreCursor).append(escapes::kEraseToEndOfLine);
    }
    request.append(escapes::kAskAttributes);
    out_.append(request);
    if (!out_.flush()) return widths;
    keys_.fenceSent();

    std::vector<AnswerScan> positions;
    for (AnswerScan answer; keys_.nextAnswer(answer) == Waited::Input;) {
        if (answer.kind == AnswerScan::Kind::Position) positions.push_back(answer);
        // The constructor's fence may still be awaited, so the first Attributes can leave one to
        // come. After the last, another nextAnswer would find none awaited and mark the terminal
        // as answering nothing.
        if (answer.kind == AnswerScan::Kind::Attributes && !keys_.awaitsAnswers()) break;
    }
    // The cursor's place before the characters, then after each.
    if (positions.size() != characters.size() + 1) {
        if (!keys_.awaitsAnswers()) keys_.stopAsking();  // the fence came, the places did not
        return widths;
    }
    const AnswerScan& start = positions[0];
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const AnswerScan& end = positions[i + 1];
        // At the last column the character may have been cut there: unknown.
        bool cut = columns > 0 && end.column >= columns;
        // From column 5 to column 7 is a width of 2; a character that ended on another row stays
        // unknown.
        if (end.row == start.row && end.column >= start.column && !cut) widths[i] = end.column - start.column;
    }
    return widths;
}

}  // namespace qx
