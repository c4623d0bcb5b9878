// The drawings in a window narrower than they are: each row of a drawing
// cut at the window's right edge, sentences whole, and nothing changed where
// the drawing fits.

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "captured_output.h"
#include "screens/screens.h"
#include "terminal/ansi_console.h"

namespace qx {

namespace {

// A keyboard nobody types at, and whose delays are over at once.
class Idle : public Keyboard {
public:
    Waited nextKey(std::string&) override { return Waited::Ended; }
    Waited nextBytes(std::string&) override { return Waited::Ended; }
    Waited waitUntil(Clock::time_point) override { return Waited::TimedOut; }
    std::optional<WindowSize> windowSize() override { return std::nullopt; }
};

// What a screen writes to a terminal `columns` wide (0: one that does not
// say, where nothing is cut).
std::string written(void (*show)(Console&, const std::string&), const std::string& name, std::size_t columns) {
    CapturedOutput output;
    output.width = columns;
    FrameWriter frames(output, true);
    Idle keyboard;
    AnsiConsole console(frames, {true, true}, keyboard);
    console.blankEarlierScreen();
    show(console, name);
    console.flush();
    return output.all();
}

void opening(Console& console, const std::string&) { showOpening(console); }

// The rows a terminal shows of what was written, each clear starting anew.
std::vector<std::string> rowsOf(const std::string& text) {
    std::string plain = std::regex_replace(text, std::regex("\x1b\\[H"), "\n");
    plain = std::regex_replace(plain, std::regex("\x1b\\[[0-9;?]*[A-Za-z]"), "");
    std::vector<std::string> rows;
    for (std::size_t start = 0, end; start <= plain.size(); start = end + 1) {
        end = std::min(plain.find('\n', start), plain.size());
        rows.push_back(plain.substr(start, end - start));
    }
    return rows;
}

// The colours and other sequences, in order, without the text.
std::string sequencesOf(const std::string& text) {
    static const std::regex sequence("\x1b\\[[0-9;?]*[A-Za-z]");
    std::string sequences;
    std::sregex_iterator end;
    for (std::sregex_iterator at(text.begin(), text.end(), sequence); at != end; ++at)
        sequences += at->str();
    return sequences;
}

bool isSentence(const std::string& row) {
    return row.rfind("Hello, ", 0) == 0 || row.rfind("Please ", 0) == 0;
}

TEST(DrawingCut, DrawingsAreCutAtTheEdgeAndSentencesStayWhole) {
    const struct {
        const char* what;
        void (*show)(Console&, const std::string&);
        std::size_t columns;
    } cases[] = {
        {"the menu at 60 columns", showMenuScreen, 60},
        {"the menu at 44 columns", showMenuScreen, 44},
        {"the title show at 50 columns", opening, 50},
        {"the farewell sign at 30 columns", showFarewell, 30},
    };
    for (const auto& c : cases) {
        std::string whole = written(c.show, "Bob", 0), cut = written(c.show, "Bob", c.columns);
        std::vector<std::string> wholeRows = rowsOf(whole), cutRows = rowsOf(cut);
        ASSERT_EQ(cutRows.size(), wholeRows.size()) << c.what << ": the rows stay where the drawing put them";
        bool anyCut = false;
        for (std::size_t i = 0; i < wholeRows.size(); ++i) {
            // ASCII drawings: a column a byte.
            std::string expected = isSentence(wholeRows[i]) ? wholeRows[i] : wholeRows[i].substr(0, c.columns);
            anyCut = anyCut || expected != wholeRows[i];
            EXPECT_EQ(cutRows[i], expected) << c.what << ", row " << i;
        }
        EXPECT_TRUE(anyCut) << c.what;
        EXPECT_EQ(sequencesOf(cut), sequencesOf(whole)) << c.what << ": the colours stay as they are";
    }
}

TEST(DrawingCut, AWideCharacterAtTheEdgeIsLeftOutWhole) {
    // "|", 22 blanks and "Goodbye, " take 32 columns; each character of the
    // name two more. At 35 columns the second would take the 35th and a
    // 36th: it is left out, and the last column stays blank.
    std::vector<std::string> rows = rowsOf(written(showFarewell, "山田太郎", 35));
    bool found = false;
    for (const std::string& row : rows) found = found || row == "|                      Goodbye, 山";
    EXPECT_TRUE(found) << rowsOf(written(showFarewell, "山田太郎", 0)).size();
}

TEST(DrawingCut, NothingChangesWhereTheDrawingFits) {
    for (std::size_t columns : {66, 75, 100}) {
        EXPECT_EQ(written(showMenuScreen, "Bob", columns), written(showMenuScreen, "Bob", 0)) << columns;
        EXPECT_EQ(written(opening, "", columns), written(opening, "", 0)) << columns;
    }
    EXPECT_EQ(written(showFarewell, "Zoe", 80), written(showFarewell, "Zoe", 0));
}

}  // namespace

}  // namespace qx
