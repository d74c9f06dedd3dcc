// flip_lattice's questions of two bracketings or of a size, as a user asks
// them: the distance with a path of single flips, the order's comparison,
// meet and join, the diameters and interval counts the tests of the core
// hold to the known tables, and what it refuses with nothing on standard
// output.
#include "process_helpers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

const std::string LATTICE = std::string(PROGRAM_DIR) + "/flip_lattice";

PlainRun ask(const std::vector<std::string>& arguments) { return run_plain_with_arguments(LATTICE, arguments, text_program_options()); }

TEST(FlipQueries, TheDistanceComesWithAPathOfSingleFlipsBetweenTheTwo) {
    // Factors numbered from 0 lie on the sides 1-2, 2-3 and so on, so a group from factor i to
    // factor j is the diagonal from i+1 to j+2, where 5 wraps to 0 here. The first flip drops
    // (x(xx)), factors 1 to 3, diagonal 0-2, and brings in (xx), factors 0 and 1, diagonal 1-3: a
    // step prints the removed diagonal before the added one.
    const PlainRun run = ask({"--distance", "(x(x(xx)))", "(((xx)x)x)"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "distance: 2 flips\n"
              "(x(x(xx)))\n"
              "((xx)(xx)) 0-2 1-3 (A (B C)) -> ((A B) C)\n"
              "(((xx)x)x) 0-3 1-4 (A (B C)) -> ((A B) C)\n");
    // Letters do not count, just the nesting: (a(bc)) is printed as (x(xx)). At distance 0 the
    // path is that single line, with no move beside it.
    const PlainRun same = ask({"--distance", "(a(bc))", "(x(xx))"});
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "distance: 0 flips\n(x(xx))\n");
    // Fourteen factors, the largest size searched: two mirror images.
    const PlainRun large = ask({"--distance", "(x(x(x(x(x(x(x(x(x(x(x(x(xx)))))))))))))",
                                "(((((((((((((xx)x)x)x)x)x)x)x)x)x)x)x)x)"});
    ASSERT_EQ(large.status, 0) << large.err;
    // Fourteen factors make a 15-gon with 12 diagonals. The two combs are the fans from vertex 0
    // and from vertex 1 and share no diagonal, so fewer than 12 flips cannot do.
    EXPECT_EQ(large.out.substr(0, large.out.find('\n')), "distance: 12 flips") << "one flip per diagonal to turn";
}

TEST(FlipQueries, TheOrderComparesMeetsAndJoins) {
    struct Case {
        std::vector<std::string> arguments;
        std::string answer;
    };
    // The left comb (((xx)x)x) is the least of four factors and (x(x(xx))) the greatest. The 13
    // intervals are 5 equal pairs, 4 from the least to the others, 3 from the middle ones to the
    // greatest, and ((x(xx))x) < (x((xx)x)).
    const Case cases[] = {
        {{"--compare", "((xx)x)", "(x(xx))"}, "((xx)x) < (x(xx))\n"},
        {{"--compare", "(x(xx))", "((xx)x)"}, "(x(xx)) > ((xx)x)\n"},
        {{"--compare", "(x(xx))", "(x(xx))"}, "(x(xx)) = (x(xx))\n"},
        {{"--compare", "(x((xx)x))", "((xx)(xx))"}, "incomparable\n"},
        {{"--meet", "(x((xx)x))", "((xx)(xx))"}, "(((xx)x)x)\n"},
        {{"--join", "(x((xx)x))", "((xx)(xx))"}, "(x(x(xx)))\n"},
        {{"--intervals", "--factors", "4"}, "intervals of 4 factors: 13 pairs a <= b\n"},
        {{"--intervals", "--factors", "10"}, "intervals of 10 factors: 857956 pairs a <= b\n"},
    };
    for (const Case& c : cases) {
        const PlainRun run = ask(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments[0] << ": " << run.err;
        EXPECT_EQ(run.out, c.answer) << c.arguments[0] << " " << c.arguments[1];
    }
}

TEST(FlipQueries, TheDiameterNamesAPairThatFarApart) {
    // The table starts at two factors, hence the index factors - 2: five factors give known[3], 4
    // flips, and twelve give known[10], 16.
    const int known[] = {0, 1, 2, 4, 5, 7, 9, 11, 12, 15, 16};
    for (int factors : {2, 5, 9, 12}) {
        const PlainRun run = ask({"--diameter", "--factors", std::to_string(factors)});
        ASSERT_EQ(run.status, 0) << run.err;
        std::istringstream lines(run.out);
        std::string heading;
        std::getline(lines, heading);
        EXPECT_EQ(heading, "diameter of " + std::to_string(factors) + " factors: " + std::to_string(known[factors - 2]) +
                               (known[factors - 2] == 1 ? " flip" : " flips") + ", between the first and the last of this path");
        std::vector<std::string> path;
        // Lines after the first carry their move behind a space, which is cut off. The first has
        // no space, so find returns npos and substr keeps it whole.
        for (std::string line; std::getline(lines, line);) path.push_back(line.substr(0, line.find(' ')));
        // A path of d flips visits d + 1 bracketings, one even for 0 flips. Stopping here also
        // keeps front() and back() below from an empty vector.
        ASSERT_EQ(static_cast<int>(path.size()), known[factors - 2] + 1);
        // The pair is that far apart, as --distance finds it.
        const PlainRun check = ask({"--distance", path.front(), path.back()});
        EXPECT_EQ(check.out.substr(0, check.out.find('\n')),
                  "distance: " + std::to_string(known[factors - 2]) + (known[factors - 2] == 1 ? " flip" : " flips"));
    }
}

TEST(FlipQueries, WhatItCannotTakeItRefusesWithNothingOnStandardOutput) {
    struct Case {
        std::vector<std::string> arguments;
        std::string says;
    };
    const Case cases[] = {
        {{"--distance", "(xx)", "(x(xx))"}, "flip_lattice: --distance takes two bracketings of one size, not of 2 and 3 factors\n"},
        {{"--compare", "(x", "(xx)"}, "flip_lattice: --compare: not a bracketing: unbalanced at character 1\n"},
        {{"--meet", "(xx)"}, "flip_lattice: --meet takes two bracketings, and nothing else\n"},
        {{"--join", "(xx)", "(xx)", "(xx)"}, "flip_lattice: --join takes two bracketings, and nothing else\n"},
        {{"--distance", "(xx)", "(xx)", "--compare"}, "flip_lattice: --distance and --compare: one question at a time\n"},
        {{"--diameter"}, "flip_lattice: --diameter takes --factors N, and nothing else\n"},
        {{"--diameter", "--factors", "13"}, "flip_lattice: --diameter searches up to 12 factors, not 13\n"},
        {{"--intervals", "--factors", "11"}, "flip_lattice: --intervals counts up to 10 factors, not 11\n"},
        {{"--distance", std::string(15, 'x'), std::string(15, 'x')}, "flip_lattice: --distance: not a bracketing"},
    };
    for (const Case& c : cases) {
        const PlainRun run = ask(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments[0];
        EXPECT_EQ(run.out, "") << c.arguments[0];
        // Only the start of the message is compared, so text may follow it, as in the last case,
        // where the reason after "not a bracketing" is left open. An err shorter than says
        // compares unequal.
        EXPECT_EQ(run.err.compare(0, c.says.size(), c.says), 0) << c.arguments[0] << " said: " << run.err;
    }
    // Fifteen factors: more than the search holds, refused up front.
    std::string fifteen = "x";
    // Fourteen wraps around one x give fifteen factors, properly nested, so the refusal comes from
    // the size and not from the syntax as with the bare x's above. The same text is passed twice
    // to keep the sizes equal.
    for (int k = 0; k < 14; ++k) fifteen = "(x" + fifteen + ")";
    const PlainRun big = ask({"--distance", fifteen, fifteen});
    EXPECT_EQ(big.status, 2);
    const std::string limit = "flip_lattice: --distance searches up to 14 factors, not 15\n";
    EXPECT_EQ(big.err.compare(0, limit.size(), limit), 0) << big.err;
}

}  // namespace
