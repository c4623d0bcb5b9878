/*
 * Draws small pictures on a recording console and compares the transcript, in which colour changes
 * appear as marks such as [colour 15], with the expected text.
 */
#include <string>

#include <gtest/gtest.h>

#include "recording_console.h"
#include "screens/picture.h"

namespace qx {

namespace {

std::string drawn(const Picture& picture) {
    RecordingConsole console;
    picture.draw(console, "Bob");
    return console.transcript();
}

// In the first case "ab" is padded to width 4 with two blanks, and no new colour mark follows
// because the next row starts in the same colour; its d, under Y, switches to 14.
TEST(Picture, RowsArePaddedToTheWidthInTheirLastColour) {
    const struct {
        const char* what;
        std::string rows, mask;
        std::size_t width;
        std::string expected;
    } cases[] = {
        {"a short row", "\nab\nabcd\n", "\nW\nWWWY\n", 4, "[colour 15]ab  \nabc[colour 14]d\n"},
        {"wider than any row", "\nab\n", "\nWG\n", 6, "[colour 15]a[colour 10]b    \n"},
        {"a picture far wider than a screen", "\nab\n", "\nW\n", 300, "[colour 15]ab" + std::string(298, ' ') + "\n"},
        {"the widest row", "\na\nabc\n", "\nW\nW\n", Picture::kWidestRow, "[colour 15]a  \nabc\n"},
        {"no line break after the last row", "\nab", "\nW", 3, "[colour 15]ab "},
        {"the name in its slot", "\nHi $!\n", "\nWWWGW\n", 0, "[colour 15]Hi [colour 10]Bob[colour 15]!\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(drawn(Picture(c.rows, c.mask, c.width)), c.expected) << c.what;
}

}  // namespace

}  // namespace qx
