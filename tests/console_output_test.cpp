// bracket_console run without a terminal: its standard output, byte for byte.
#include "process_helpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using testing_support::read_file;
using testing_support::RunOptions;
using testing_support::run_plain;
using testing_support::run_plain_with_arguments;

// Lines as they appear on the page, each ending with a line feed; "·" marks a space.
std::string lines(const std::vector<std::string>& with_dots) {
    std::string text;
    for (const std::string& line : with_dots) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            // The dot is two bytes in UTF-8, C2 B7, so both are compared and the second is skipped
            // after a match. Other bytes are copied as they stand.
            if (line.compare(i, 2, "\xC2\xB7") == 0) {
                text.push_back(' ');
                ++i;
            } else {
                text.push_back(line[i]);
            }
        }
        text.push_back('\n');
    }
    return text;
}

// The space follows the last character as well: "(xx)" becomes "( x x ) ", as the program prints
// it.
std::string spaced(const std::string& characters) {
    std::string text;
    for (char c : characters) {
        text.push_back(c);
        text.push_back(' ');
    }
    return text;
}

std::string console_output() {
    // The program runs once, on the first call, and later tests get the stored text. A failed
    // check in here is therefore reported in whichever test called first.
    static const std::string out = [] {
        const auto run = run_plain(BRACKET_CONSOLE);
        // These are EXPECT and not ASSERT because a fatal assertion returns without a value, which
        // a function returning a string does not allow.
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        return run.out;
    }();
    return out;
}

TEST(ConsoleOutput, ListingStartsAsTheWorkedExample) {
    const std::string expected = lines({"", "N·=·0", "·", "··0···x·", "", "N·=·1", "·", "··0···(·x·x·)·", "",
                                        "N·=·2", "·", "··0···(·x·(·x·x·)·)··", "··1···(·(·x·x·)·x·)·"});
    EXPECT_EQ(console_output().substr(0, expected.size()), expected);
}

TEST(ConsoleOutput, LevelsThreeAndFourListEveryRow) {
    const std::vector<std::string> level3 = {"(x(x(xx)))", "(x((xx)x))", "((xx)(xx))", "((x(xx))x)", "(((xx)x)x)"};
    const std::vector<std::string> level4 = {
        "(x(x(x(xx))))", "(x(x((xx)x)))", "(x((xx)(xx)))", "(x((x(xx))x))", "(x(((xx)x)x))",
        "((xx)(x(xx)))", "((xx)((xx)x))", "((x(xx))(xx))", "(((xx)x)(xx))", "((x(x(xx)))x)",
        "((x((xx)x))x)", "(((xx)(xx))x)", "(((x(xx))x)x)", "((((xx)x)x)x)"};
    // The " \n" goes before each row, so it also ends the line above. That is why a row followed
    // by another has two spaces at its end and the last row of a level has one.
    auto listing = [](int level, const std::vector<std::string>& rows) {
        std::string text = "\nN = " + std::to_string(level) + "\n";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            char number[24];
            // Row numbers are right-aligned in three columns, so 0 has two spaces before it and 12
            // has one.
            std::snprintf(number, sizeof number, "%3zu", i);
            text += " \n" + std::string(number) + "   " + spaced(rows[i]);
        }
        return text + "\n";
    };
    const std::string expected = listing(3, level3) + listing(4, level4);
    const std::string out = console_output();
    const std::size_t at = out.find("\nN = 3\n");
    ASSERT_NE(at, std::string::npos);
    // Level 4 has to follow level 3 directly, since both are compared as one stretch of text.
    EXPECT_EQ(out.substr(at, expected.size()), expected);
    // The listing ends right before the first walk.
    EXPECT_EQ(out.substr(at + expected.size(), 5), "\n\n1\n\n");
    EXPECT_NE(out.find(lines({"·12···(·(·(·x·(·x·x·)·)·x·)·x·)··", "·13···(·(·(·(·x·x·)·x·)·x·)·x·)·"})),
              std::string::npos);
}

TEST(ConsoleOutput, WalkStartsAsTheWorkedExample) {
    // In the token line -1 opens a bracket, -2 closes one and 1 to 5 are the factors. Each step
    // joins one innermost pair and drops its two brackets: -1 4 5 -2 becomes 45, then -1 3 45 -2
    // becomes 345, until 12345 is left.
    const std::string expected =
        lines({"", "", "1", "", "(·x·(·x·(·x·(·x·x·)·)·)·)·", "-1·1·-1·2·-1·3·-1·4·5·-2·-2·-2·-2·", "",
               "(4·5·0)···-1·1·-1·2·-1·3·45·-2·-2·-2·", "", "(3·4·0)···-1·1·-1·2·345·-2·-2·", "",
               "(2·3·0)···-1·1·2345·-2·", "", "(1·2·0)···12345·", "", "2", "", "(·x·(·x·(·(·x·x·)·x·)·)·)·"});
    const std::string out = console_output();
    const std::size_t at = out.find("\n\n1\n\n");
    ASSERT_NE(at, std::string::npos);
    // The listing's own last line feed is line 1 of the walk's text.
    EXPECT_EQ(out.substr(at - 1, expected.size()), "\n" + expected.substr(0, expected.size() - 1));
}

TEST(ConsoleOutput, EveryBracketingIsWalkedThroughItsTriangles) {
    struct Walk { const char* bracketing; const char* tokens; const char* triangles[4]; };
    // A triangle names the first factor of the left block, the first of the right block, and the
    // factor after the pair, or 0 when the pair ends at factor 5. In ((x(xx))(xx)), joining 2 and
    // 3 gives 2 3 4. The pair 4 5 further right then comes before the new pair of 1 and 23, so 4 5
    // 0 precedes 1 2 4.
    const Walk walks[14] = {
        {"(x(x(x(xx))))", "-1 1 -1 2 -1 3 -1 4 5 -2 -2 -2 -2", {"4 5 0", "3 4 0", "2 3 0", "1 2 0"}},
        {"(x(x((xx)x)))", "-1 1 -1 2 -1 -1 3 4 -2 5 -2 -2 -2", {"3 4 5", "3 5 0", "2 3 0", "1 2 0"}},
        {"(x((xx)(xx)))", "-1 1 -1 -1 2 3 -2 -1 4 5 -2 -2 -2", {"2 3 4", "4 5 0", "2 4 0", "1 2 0"}},
        {"(x((x(xx))x))", "-1 1 -1 -1 2 -1 3 4 -2 -2 5 -2 -2", {"3 4 5", "2 3 5", "2 5 0", "1 2 0"}},
        {"(x(((xx)x)x))", "-1 1 -1 -1 -1 2 3 -2 4 -2 5 -2 -2", {"2 3 4", "2 4 5", "2 5 0", "1 2 0"}},
        {"((xx)(x(xx)))", "-1 -1 1 2 -2 -1 3 -1 4 5 -2 -2 -2", {"1 2 3", "4 5 0", "3 4 0", "1 3 0"}},
        {"((xx)((xx)x))", "-1 -1 1 2 -2 -1 -1 3 4 -2 5 -2 -2", {"1 2 3", "3 4 5", "3 5 0", "1 3 0"}},
        {"((x(xx))(xx))", "-1 -1 1 -1 2 3 -2 -2 -1 4 5 -2 -2", {"2 3 4", "4 5 0", "1 2 4", "1 4 0"}},
        {"(((xx)x)(xx))", "-1 -1 -1 1 2 -2 3 -2 -1 4 5 -2 -2", {"1 2 3", "4 5 0", "1 3 4", "1 4 0"}},
        {"((x(x(xx)))x)", "-1 -1 1 -1 2 -1 3 4 -2 -2 -2 5 -2", {"3 4 5", "2 3 5", "1 2 5", "1 5 0"}},
        {"((x((xx)x))x)", "-1 -1 1 -1 -1 2 3 -2 4 -2 -2 5 -2", {"2 3 4", "2 4 5", "1 2 5", "1 5 0"}},
        {"(((xx)(xx))x)", "-1 -1 -1 1 2 -2 -1 3 4 -2 -2 5 -2", {"1 2 3", "3 4 5", "1 3 5", "1 5 0"}},
        {"(((x(xx))x)x)", "-1 -1 -1 1 -1 2 3 -2 -2 4 -2 5 -2", {"2 3 4", "1 2 4", "1 4 5", "1 5 0"}},
        {"((((xx)x)x)x)", "-1 -1 -1 -1 1 2 -2 3 -2 4 -2 5 -2", {"1 2 3", "1 3 4", "1 4 5", "1 5 0"}},
    };
    const std::string out = console_output();
    std::size_t at = out.find("\n\n1\n\n");
    for (int m = 0; m < 14; ++m) {
        const Walk& w = walks[m];
        const std::string head =
            "\n\n" + std::to_string(m + 1) + "\n\n" + spaced(w.bracketing) + "\n" + w.tokens + " ";
        // This must stop the test, because every later position is counted on from this one.
        ASSERT_EQ(out.compare(at, head.size(), head), 0) << "bracketing " << m + 1 << " at " << at;
        at += head.size();
        for (int r = 0; r < 4; ++r) {
            const std::string triangle = std::string("\n\n(") + w.triangles[r] + ")   ";
            ASSERT_EQ(out.compare(at, triangle.size(), triangle), 0) << "bracketing " << m + 1 << " step " << r;
            // Moves to the line feed that ends this step's list, which is also the first character
            // of the next step or the next bracketing. The last list has no line feed after it, so
            // find gives npos there.
            at = out.find('\n', at + triangle.size());
        }
        if (m < 13) {
            // The six characters before the line feed are the fully joined list with its trailing
            // space.
            EXPECT_EQ(out.substr(at - 6, 6), "12345 ") << "bracketing " << m + 1;
        } else {
            EXPECT_EQ(at, std::string::npos);
            // The 18 characters are two line feeds, seven for the triangle, three spaces and six
            // for "12345 ".
            EXPECT_EQ(out.substr(out.size() - 18), "\n\n(1 5 0)   12345 ") << "nothing may follow the last list";
        }
    }
    // The third bracketing, after 2 and 3 are joined: the step 4 5 0 removes one -1 and one -2
    // around 4 5 and leaves 23 alone.
    EXPECT_NE(out.find("-1 1 -1 23 -1 4 5 -2 -2 -2 \n\n(4 5 0)   -1 1 -1 23 45 -2 -2 "), std::string::npos);
}

TEST(ConsoleOutput, EndOfInputEndsEveryWaitAndTheWholeRunIsWritten) {
    const std::string golden = read_file(CONSOLE_GOLDEN);
    // Without this an empty golden file would agree with an empty output.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(console_output(), golden);

    RunOptions few_keys;  // three keys, then the pipe is closed
    few_keys.feed_stdin = true;
    // There are more waits than these three keys, so the rest must be ended by the closed pipe,
    // with the same text written.
    few_keys.stdin_data = "abc";
    const auto from_pipe = run_plain(BRACKET_CONSOLE, few_keys);
    EXPECT_EQ(from_pipe.status, 0);
    EXPECT_EQ(from_pipe.out, golden);
    // The text alone would not show a wait that ended late; the time limit does.
    EXPECT_LT(from_pipe.seconds, 5.0);
}

TEST(ConsoleOutput, AnOutputThatCannotBeWrittenIsReported) {
    struct Case { const char* what; RunOptions options; const char* says; };
    Case cases[2];
    cases[0] = {"a full disk", {}, "bracket_console: cannot write the output: No space left on device\n"};
    // On Linux each write to /dev/full fails with "No space left on device", so no disk has to be
    // filled.
    cases[0].options.stdout_path = "/dev/full";
    cases[1] = {"standard output closed", {}, "bracket_console: cannot write the output: Bad file descriptor\n"};
    cases[1].options.stdout_closed = true;
    for (const Case& c : cases) {
        const auto run = run_plain(BRACKET_CONSOLE, c.options);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.err, c.says) << c.what;
    }
}

// The long listings run for minutes: a write that fails stops them at once,
// with its reason, and a reader that goes away (SIGPIPE ignored, as some
// shells and services leave it) ends them quietly with status 1. Either
// would otherwise have taken the whole listing's time, past the deadline.
TEST(ConsoleOutput, ListingsStopAtTheFirstFailedWrite) {
    struct Case {
        const char* program;
        std::string command;  // for sh, the program as $0
        int status;           // the shell's
        const char* says;
    };
    // The program's own status comes out on standard error, past head.
    const auto reader_leaves = [](const char* arguments) {
        // The ignored SIGPIPE is inherited by the program, so once head has taken its 100 bytes
        // and gone, a write fails with an error and does not kill the program. A pipeline's status
        // is that of its last command, here head, so the program's own status is echoed to
        // standard error.
        return std::string("trap '' PIPE; { \"$0\" ") + arguments + "; echo \"status $?\" >&2; } | head -c 100 > /dev/null";
    };
    // With exec the program replaces the shell, and the status seen is its own 1. In the pipelines
    // the shell reports head's 0. Input from /dev/null ends the key waits of bracket_console at
    // once.
    const Case cases[] = {
        {FLIP_LATTICE, "exec \"$0\" --list --factors 20 > /dev/full", 1,
         "flip_lattice: cannot write the output: No space left on device\n"},
        {BRACKET_CONSOLE, "exec \"$0\" --factors 17 < /dev/null > /dev/full", 1,
         "bracket_console: cannot write the output: No space left on device\n"},
        {FLIP_LATTICE, reader_leaves("--list --factors 16"), 0, "status 1\n"},
        {BRACKET_CONSOLE, reader_leaves("--factors 15 < /dev/null"), 0, "status 1\n"},
    };
    for (const Case& c : cases) {
        RunOptions options;
        options.timeout = std::chrono::seconds(30);
        // The argument after the command text becomes $0, so the program's path needs no quoting
        // inside the command.
        const auto run = run_plain_with_arguments("/bin/sh", {"-c", c.command, c.program}, options);
        EXPECT_EQ(run.status, c.status) << c.command;
        // The whole of standard error is compared, so in the reader cases a message from the
        // program beside "status 1" would fail the test.
        EXPECT_EQ(run.err, c.says) << c.command;
    }
}

}  // namespace
