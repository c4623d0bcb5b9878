#include <string>

#include <gtest/gtest.h>

#include "app/tokens.h"
#include "typed_string.h"

namespace qx {

namespace {

// The pieces a text is handed over in: lines, as a terminal gives them,
// and a few bytes at a time, as a pipe may cut them.
const std::size_t kPieces[] = {TypedString::kLines, 1, 2, 5};

TEST(Tokens, ACharacterComesAfterBlanksAndLineBreaks) {
    const struct {
        const char* typed;
        const char* characters;  // each character read, in order, until the end
    } cases[] = {
        {"y\n", "y"},
        {" \t\v\f\r\n\n  +\n", "+"},
        {"+ 2 3\ny\n", "+23y"},
        {"ab", "ab"},
        {"\xc3\xa9\n", "\xc3\xa9"},  // a byte at a time, whatever it is
        {"", ""},
        {" \n\t", ""},
    };
    for (const auto& c : cases) {
        for (std::size_t piece : kPieces) {
            TypedString typing(c.typed, piece);
            Tokens tokens(typing);
            std::string read;
            for (char taken; tokens.character(taken);) read += taken;
            EXPECT_EQ(read, c.characters) << '"' << c.typed << "\" in pieces of " << piece;
        }
    }
}

TEST(Tokens, ALineIsKeptUpToItsBoundAndItsBreakTaken) {
    const struct {
        const char* typed;
        std::size_t most;
        bool read;
        const char* kept;
        bool cut;
        const char* next;  // the character read after it, or nothing at the end
    } cases[] = {
        {"Bob\ny", 10, true, "Bob", false, "y"},
        {"  Ann Lee \t\n+", 20, true, "  Ann Lee \t", false, "+"},
        {"\ny", 10, true, "", false, "y"},
        {"abcdef\ny", 4, true, "abcd", true, "y"},
        {"abcd\ny", 4, true, "abcd", false, "y"},
        {"abc", 10, true, "abc", false, ""},
        {"", 10, false, "", false, ""},
    };
    for (const auto& c : cases) {
        for (std::size_t piece : kPieces) {
            TypedString typing(c.typed, piece);
            Tokens tokens(typing);
            std::string kept;
            bool cut = false;
            EXPECT_EQ(tokens.line(kept, c.most, cut), c.read) << c.typed << " in pieces of " << piece;
            EXPECT_EQ(kept, c.kept) << c.typed << " in pieces of " << piece;
            EXPECT_EQ(cut, c.cut) << c.typed << " in pieces of " << piece;
            char next = '\0';
            EXPECT_EQ(tokens.character(next) ? std::string(1, next) : "", c.next) << c.typed << " in pieces of " << piece;
        }
    }
}

TEST(Tokens, ADroppedLineTakesItsBreakAndNothingAfter) {
    for (std::size_t piece : kPieces) {
        TypedString typing("abc 1 2\n\n7\n", piece);
        Tokens tokens(typing);
        char first = '\0';
        ASSERT_TRUE(tokens.character(first));
        EXPECT_EQ(first, 'a');
        tokens.dropLine();
        NumberRead next = tokens.number();
        EXPECT_EQ(next.status, NumberRead::Status::Number) << "in pieces of " << piece;
        EXPECT_EQ(next.value, 7.0f) << "in pieces of " << piece;
    }
}

// Typing after a line waits for whoever reads next (a pause's key, say):
// a line is asked for only when the one kept is used up.
TEST(Tokens, ReadsALineOnlyWhenTheLastIsUsedUp) {
    TypedString typing("+ 2\n3\ny\n");
    Tokens tokens(typing);
    char code = '\0';
    ASSERT_TRUE(tokens.character(code));
    EXPECT_EQ(tokens.number().value, 2.0f);
    EXPECT_EQ(typing.reads(), 1);
    EXPECT_EQ(tokens.number().value, 3.0f);
    EXPECT_EQ(typing.reads(), 2);
    EXPECT_EQ(typing.unread(), "y\n");
}

// Once the input has ended it is not asked again, as a keyboard that went
// away would only say so again.
TEST(Tokens, TheEndOfTheInputIsFinal) {
    TypedString typing("x");
    Tokens tokens(typing);
    char taken = '\0';
    EXPECT_TRUE(tokens.character(taken));
    EXPECT_FALSE(tokens.character(taken));
    EXPECT_EQ(tokens.number().status, NumberRead::Status::EndOfInput);
    std::string kept;
    bool cut = false;
    EXPECT_FALSE(tokens.line(kept, 10, cut));
    tokens.dropLine();
    EXPECT_EQ(typing.reads(), 1);
}

}  // namespace

}  // namespace qx
