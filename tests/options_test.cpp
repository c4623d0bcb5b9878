/*
 * Checks how handleOptions turns command-line arguments into text on two streams and an optional
 * exit status. One table runs argument lists through handle(), which captures both streams as
 * strings and flattens the optional into plain fields to compare. A second test swaps the output
 * for a stream that refuses every character, to follow a failed write from errno to the error text
 * and status 1.
 */
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/options.h"
#include "console/platform.h"

namespace qx {

namespace {

struct Outcome {
    bool runs;
    int status;
    std::string out, err;
};

Outcome handle(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "qxcalc");
    std::ostringstream out, err;
    std::optional<int> status = handleOptions(static_cast<int>(arguments.size()), arguments.data(), out, err);
    // An empty optional means the program goes on to run. It becomes runs = true with status -1,
    // so a table row for that case must expect both.
    return {!status, status.value_or(-1), out.str(), err.str()};
}

// The rows also fix which argument wins: --help beats an earlier --version, a bad argument beats
// both and leaves standard output empty, and after "--" even --help is an unexpected argument.
TEST(Options, ArgumentsAgainstWhatIsPrintedWhereAndTheStatus) {
    const std::string version = std::string("qxcalc ") + QX_VERSION + "\n";
    const std::string unknown = "Try 'qxcalc --help' for more information.\n";
    const struct {
        std::vector<const char*> arguments;
        bool runs;
        int status;
        std::string out, err;  // "usage" stands for the help text
    } cases[] = {
        {{}, true, -1, "", ""},
        {{"--version"}, false, 0, version, ""},
        {{"-V"}, false, 0, version, ""},
        {{"--help"}, false, 0, "usage", ""},
        {{"-h"}, false, 0, "usage", ""},
        {{"--version", "--help"}, false, 0, "usage", ""},
        {{"--bogus"}, false, 2, "", "qxcalc: unknown option '--bogus'\n" + unknown},
        {{"-v"}, false, 2, "", "qxcalc: unknown option '-v'\n" + unknown},
        {{"--help", "-x"}, false, 2, "", "qxcalc: unknown option '-x'\n" + unknown},
        {{"Bob"}, false, 2, "", "qxcalc: unexpected argument 'Bob'\n" + unknown},
        {{""}, false, 2, "", "qxcalc: unexpected argument ''\n" + unknown},
        {{"-"}, false, 2, "", "qxcalc: unexpected argument '-'\n" + unknown},
        {{"--"}, true, -1, "", ""},
        {{"--", "--help"}, false, 2, "", "qxcalc: unexpected argument '--help'\n" + unknown},
        {{"--version", "--", "--"}, false, 2, "", "qxcalc: unexpected argument '--'\n" + unknown},
        {{"--version", "--"}, false, 0, version, ""},
    };
    for (const auto& c : cases) {
        Outcome got = handle(c.arguments);
        std::string what = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(got.runs, c.runs) << what;
        EXPECT_EQ(got.status, c.status) << what;
        EXPECT_EQ(got.err, c.err) << what;
        if (c.out == "usage") {
            EXPECT_EQ(got.out.rfind("Usage: qxcalc [OPTION]\n", 0), 0u) << what;
            for (const char* topic : {"--help", "--version", "NO_COLOR", "TERM", "Ctrl-D", "+ 2 3", "Exit status"})
                EXPECT_NE(got.out.find(topic), std::string::npos) << topic;
            // The limit is in bytes and leaves out the line break, which getline drops: a line of
            // 80 passes, one of 81 fails.
            std::istringstream lines(got.out);
            for (std::string line; std::getline(lines, line);)
                EXPECT_LE(line.size(), 80u) << "wider than an 80-column terminal: " << line;
        } else {
            EXPECT_EQ(got.out, c.out) << what;
        }
    }
}

// Standard output on a full disk: every write fails with ENOSPC.
class FullDisk : public std::streambuf {
protected:
    // The class sets up no buffer, so a character written arrives here. Returning eof makes the
    // ostream go bad, and errno holds the reason that the expected message spells out through
    // strerror.
    int_type overflow(int_type) override {
        errno = ENOSPC;
        return traits_type::eof();
    }
};

TEST(Options, HelpAndVersionThatCannotBeWrittenEndWithStatusOneAndTheReason) {
    const std::string message = std::string(kCannotWrite) + std::strerror(ENOSPC) + "\n";
    for (const char* argument : {"--help", "-h", "--version", "-V"}) {
        FullDisk disk;
        std::ostream out(&disk);
        std::ostringstream err;
        const char* arguments[] = {"qxcalc", argument};
        EXPECT_EQ(handleOptions(2, arguments, out, err), std::optional<int>(1)) << argument;
        EXPECT_EQ(err.str(), message) << argument;
    }
}

}  // namespace

}  // namespace qx
