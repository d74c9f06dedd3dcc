// flip_lattice's command line as a user meets it: --list, --help, and what it
// refuses. None of it needs a display or the font.
#include "process_helpers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

const std::string PROGRAM = std::string(PROGRAM_DIR) + "/flip_lattice";

// No X or Wayland display is left to open, nor an SDL_VIDEODRIVER that could choose a headless
// driver instead. Running from / keeps a font file in the tests' own directory out of reach by
// relative name.
RunOptions without_display_or_font() {
    RunOptions options;
    options.working_dir = "/";
    options.unset_env = {"DISPLAY", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY"};
    return options;
}

// getline drops the line ends, and a final one adds no empty entry: two lines give two entries
// with or without it. An empty line in the middle is kept.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(FlipLatticeList, WritesTheFlipsOfFiveAndSixFactorsAndTheOctagonClasses) {
    const PlainRun run = run_plain_with_arguments(PROGRAM, {"--list"}, without_display_or_font());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 1u + 21 + 1 + 84 + 1 + 12);
    EXPECT_EQ(lines[0], "flips of 5 factors: 14 bracketings, 21 flips");
    // Entry 1 rewrites ((xx)x) over factors 3 to 5: the diagonal 3-5 goes, 4-6, that is 0-4, comes.
    EXPECT_EQ(lines[1], "(x(x((xx)x))) (x(x(x(xx)))) 3-5 0-4");
    // The left-nested bracketing, the last lower one, has a group on the left in three groups,
    // which give entries 8, 11 and 12.
    EXPECT_EQ(lines[19], "((((xx)x)x)x) (((xx)x)(xx)) 1-5 0-4");
    EXPECT_EQ(lines[20], "((((xx)x)x)x) (((xx)(xx))x) 1-4 3-5");
    EXPECT_EQ(lines[21], "((((xx)x)x)x) (((x(xx))x)x) 1-3 2-4");
    EXPECT_EQ(lines[22], "flips of 6 factors: 42 bracketings, 84 flips");
    EXPECT_EQ(lines[107], "classes of the octagon: 12 under rotation and reflection, 19 under rotation");
    // The fan from vertex 0 and its 7 turns: its mirror image is itself.
    EXPECT_EQ(lines[108], "8 (x(x(x(x(x(xx))))))");
    // stoi reads the size at the start of the line and stops at the space. The classes divide up
    // all bracketings of seven factors, so their sizes add up to 132.
    int total = 0;
    for (std::size_t i = 108; i < lines.size(); ++i) total += std::stoi(lines[i]);
    EXPECT_EQ(total, 132);
    for (std::size_t i = 1; i < 107; ++i) {
        if (i == 22) continue;
        // n factors are written with n letters and n - 1 pairs of brackets, 3n - 2 characters: 13
        // for five factors, 16 for six.
        const std::size_t length = i < 22 ? 13 : 16;
        std::istringstream fields(lines[i]);
        std::string lower, upper, removed, added;
        fields >> lower >> upper >> removed >> added;
        EXPECT_EQ(lower.size(), length) << lines[i];
        EXPECT_EQ(upper.size(), length) << lines[i];
        EXPECT_NE(removed, added) << lines[i];
    }
}

TEST(FlipLatticeList, ReportsAListingItCannotWrite) {
    // The shell receives the program as $0 and exec puts it in the shell's place, so the status
    // seen is the program's own. On Linux every write to /dev/full fails for lack of space, and
    // with buffered output that may not show until the final flush.
    const PlainRun run = run_plain_with_arguments("/bin/sh", {"-c", "exec \"$0\" --list > /dev/full", PROGRAM},
                                                  without_display_or_font());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("flip_lattice: cannot write the output: "), std::string::npos) << run.err;
}

TEST(FlipLatticeArguments, HelpGoesToStandardOutputAndAnythingElseIsRefused) {
    for (const char* help : {"--help", "-h"}) {
        const PlainRun run = run_plain_with_arguments(PROGRAM, {help}, without_display_or_font());
        EXPECT_EQ(run.status, 0) << help;
        // rfind with start 0 can match only at position 0, so this asks whether the output begins
        // with the text.
        EXPECT_EQ(run.out.rfind("usage: flip_lattice [--list [--factors N] | --help]\n", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("Any key"), std::string::npos) << "says which keys";
        EXPECT_NE(run.out.find("times.ttf"), std::string::npos) << "says what it needs";
        EXPECT_EQ(run.err, "");
    }
    // Status 2 marks a refused command line, as against 1 for output that fails. An empty argument
    // is refused too, and so are --list and --help together, though each is accepted alone.
    const std::vector<std::vector<std::string>> refused = {{"--lists"}, {"list"}, {""}, {"--list", "--help"}, {"-x"}};
    for (const auto& arguments : refused) {
        const PlainRun run = run_plain_with_arguments(PROGRAM, arguments, without_display_or_font());
        EXPECT_EQ(run.status, 2) << arguments[0];
        EXPECT_EQ(run.out, "") << arguments[0];
        EXPECT_EQ(run.err.rfind("flip_lattice: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("\nusage: flip_lattice [--list [--factors N] | --help]\n"), std::string::npos) << run.err;
    }
}

TEST(FlipLatticeArguments, RefusesSizesItCannotList) {
    // Sizes out of range stand beside text that is no whole number: 5x has a letter left over, and
    // the row of nines does not fit a signed 64-bit integer. A missing value, --factors without
    // --list and a second --factors are refused as well.
    const std::vector<std::vector<std::string>> refused = {
        {"--list", "--factors", "0"},  {"--list", "--factors", "21"},  {"--list", "--factors=-3"},
        {"--list", "--factors", "5x"}, {"--list", "--factors", ""},    {"--list", "--factors"},
        {"--factors", "6"},            {"--list", "--factors", "99999999999999999999"},
        {"--list", "--factors", "4", "--factors", "5"}};
    for (const auto& arguments : refused) {
        const PlainRun run = run_plain_with_arguments(PROGRAM, arguments, without_display_or_font());
        const std::string what = arguments.back();
        EXPECT_EQ(run.status, 2) << what;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_EQ(run.err.rfind("flip_lattice: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("--factors"), std::string::npos) << run.err;
    }
}

// A refusal names the argument at fault, never the --list beside it.
TEST(FlipLatticeArguments, ARefusalNamesTheArgumentAtFault) {
    struct Case {
        std::vector<std::string> arguments;
        const char* says;  // the first line
    };
    const Case cases[] = {
        {{"--list", "--bogus"}, "flip_lattice: unknown option '--bogus'\n"},
        {{"--list", "extra"}, "flip_lattice: unexpected argument 'extra'\n"},
        {{"extra", "--list"}, "flip_lattice: unexpected argument 'extra'\n"},
        {{"--list", "-h"}, "flip_lattice: unexpected argument '-h'\n"},
        {{"--list", "--factors", "5", "x"}, "flip_lattice: unexpected argument 'x'\n"},
        {{"--list", "--list"}, "flip_lattice: --list given twice\n"},
    };
    for (const Case& c : cases) {
        const PlainRun run = run_plain_with_arguments(PROGRAM, c.arguments, without_display_or_font());
        EXPECT_EQ(run.status, 2) << c.says;
        EXPECT_EQ(run.out, "") << c.says;
        // If the message had no line end, find would give npos and npos + 1 wraps to 0: the first
        // piece is then empty and the comparison fails, rather than substr throwing.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.says);
        EXPECT_EQ(run.err.substr(run.err.find('\n') + 1, 7), "usage: ") << run.err;
    }
}

}  // namespace
