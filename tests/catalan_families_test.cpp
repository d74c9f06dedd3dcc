// catalan_families as a user runs it: every row of a size, each column an
// object of its family and no two rows sharing one; --from of every value
// gives its row back; and what it refuses, with nothing on standard output.
#include "process_helpers.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

// Runs the catalan_families program as a child process and judges it by exit status, standard
// output and standard error. A listing is cut into lines and tab-separated fields, and the fields
// are fed back through --from to see that they return the same line. The remaining tests hold
// fixed requests to literal text or a stored table, and check that a refusal gives status 2, a
// reason and no output.
const std::string FAMILIES = std::string(PROGRAM_DIR) + "/catalan_families";
// These names serve twice, as the expected header line and as the family argument of --from.
// "rank" is not a family, which is why the column loop starts at 1.
const std::vector<std::string> HEADER = {"rank",     "bracketing",  "diagonals", "binary_tree",
                                         "dyck_path", "matching", "permutation", "plane_tree"};

std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    // getline yields nothing after a final separator, so "a\t" would give one part; the empty last
    // field is added here to make it two. An empty text still gives no parts.
    if (!text.empty() && text.back() == by) parts.push_back("");
    return parts;
}

PlainRun run(const std::vector<std::string>& arguments) { return run_plain_with_arguments(FAMILIES, arguments, text_program_options()); }

TEST(CatalanFamilies, TheRowsOfASizeAreItsBracketingsEachColumnAFamilyAndEveryValueLeadsBack) {
    const int catalan[] = {1, 1, 2, 5, 14, 42};
    for (int factors = 1; factors <= 6; ++factors) {
        const PlainRun listing = run({"--factors", std::to_string(factors), "--tsv"});
        ASSERT_EQ(listing.status, 0) << listing.err;
        // The final line feed is cut off, or split would add an empty line and spoil the count.
        // With no output at all, size() - 1 wraps round and substr returns an empty string, which
        // the next assertion reports.
        const std::vector<std::string> lines = split(listing.out.substr(0, listing.out.size() - 1), '\n');
        // The extra one is the header: six factors give 42 + 1 = 43 lines.
        ASSERT_EQ(static_cast<int>(lines.size()), catalan[factors - 1] + 1) << factors;
        EXPECT_EQ(split(lines[0], '\t'), HEADER);
        std::vector<std::set<std::string>> seen(HEADER.size());
        for (std::size_t r = 1; r < lines.size(); ++r) {
            const std::vector<std::string> row = split(lines[r], '\t');
            ASSERT_EQ(row.size(), HEADER.size()) << lines[r];
            EXPECT_EQ(row[0], std::to_string(r - 1)) << "ranks in order";
            for (std::size_t c = 1; c < row.size(); ++c) {
                EXPECT_TRUE(seen[c].insert(row[c]).second) << HEADER[c] << " '" << row[c] << "' twice";
                // One factor and two share the empty list of diagonals.
                if (HEADER[c] == "diagonals" && factors == 1) continue;
                // Empty values are passed on too: with one factor the path, matching and
                // permutation are empty and must still lead back to that size.
                const PlainRun back = run({"--from", HEADER[c], row[c], "--tsv"});
                ASSERT_EQ(back.status, 0) << HEADER[c] << " '" << row[c] << "': " << back.err;
                // The answer must repeat the whole line, rank included, so a value has to fix both
                // its size and its place in the order.
                EXPECT_EQ(back.out, lines[0] + "\n" + lines[r] + "\n") << HEADER[c] << " '" << row[c] << "'";
            }
        }
    }
}

// The 14 rows of five factors as worked by hand from the families'
// definitions (tests/data/catalan_families_5.tsv): the left-nested
// ((((xx)x)x)x) is UUUUDDDD, [[[[.,.],.],.],.], 4 3 2 1, ((((())))).
TEST(CatalanFamilies, FiveFactorsAreTheTableWorkedByHand) {
    const PlainRun listing = run({"--factors", "5", "--tsv"});
    ASSERT_EQ(listing.status, 0) << listing.err;
    EXPECT_EQ(listing.out, read_file(FIVE_FACTORS));
}

TEST(CatalanFamilies, TheTextRowsShowAnEmptyValueAsADash) {
    const PlainRun one = run({"--factors", "1"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, "0 | x | - | . | - | - | - | ()\n");
    const PlainRun three = run({"--from", "dyck_path", "UUDUDD"});
    ASSERT_EQ(three.status, 0) << three.err;
    // A bracket over factors i to j is the diagonal from i to j + 1: (xx) covers factors 2 and 3,
    // giving 2-4. The matching pairs each U with its D by step, here 1 with 6, 2 with 3 and 4 with
    // 5.
    EXPECT_EQ(three.out, "3 | ((x(xx))x) | 1-4 2-4 | [[.,[.,.]],.] | UUDUDD | 1-6 2-3 4-5 | 3 1 2 | ((()()))\n");
}

TEST(CatalanFamilies, WhatItRefusesItSaysWithoutWritingAnything) {
    struct Case {
        std::vector<std::string> arguments;
        std::string says;
    };
    // Characters are counted from 1. In '1-3 2-4' the second pair starts at character 5, and for
    // '[.,.' character 5 is the place just past the end.
    const Case cases[] = {
        {{"--from", "dyck_path", "UDDU"},
         "catalan_families: not a dyck_path: the path goes below its start at step 3 at character 3, in 'UDDU'\n"},
        {{"--from", "permutation", "2 3 1"},
         "catalan_families: not a permutation: the pattern 2 3 1 at places 1, 2 and 3 at character 1, in '2 3 1'\n"},
        {{"--from", "matching", "1-3 2-4"},
         "catalan_families: not a matching: pairs 1-3 and 2-4 cross at character 5, in '1-3 2-4'\n"},
        {{"--from", "binary_tree", "[.,."}, "catalan_families: not a binary_tree: a ] expected at character 5, in '[.,.'\n"},
        {{"--from", "diagonals", "0-2 1-3"},
         "catalan_families: not a diagonals: diagonals 0-2 and 1-3 cross at character 5, in '0-2 1-3'\n"},
        {{"--from", "trees", "()"}, "catalan_families: --from takes a family, not 'trees'\n"},
        {{"--from", "dyck_path"}, "catalan_families: --from takes a family and a value\n"},
        {{"--factors", "21"}, "catalan_families: --factors takes"},
        {{"--factors", "0"}, "catalan_families: --factors takes"},
        {{"--factors", "3", "--from", "dyck_path", "UD"}, "catalan_families: --from and --factors do not go together"},
        {{}, "catalan_families: --factors N or --from FAMILY VALUE is needed\n"},
        {{"--factors", "3", "extra"}, "catalan_families: unknown argument 'extra'\n"},
    };
    for (const Case& c : cases) {
        const PlainRun refused = run(c.arguments);
        std::string what;
        for (const std::string& a : c.arguments) what += a + " ";
        EXPECT_EQ(refused.status, 2) << what;
        EXPECT_EQ(refused.out, "") << what;
        // Just the start of the message is compared, so the shorter texts above leave its wording
        // open after that point.
        EXPECT_EQ(refused.err.compare(0, c.says.size(), c.says), 0) << what << "said: " << refused.err;
    }
    // A long value is quoted around its fault, not whole.
    const std::string long_path = std::string(5000, 'U') + "X";
    const PlainRun long_one = run({"--from", "dyck_path", long_path});
    EXPECT_EQ(long_one.status, 2);
    EXPECT_LT(long_one.err.size(), 2000u) << "the message repeats the whole value";
}

}  // namespace
