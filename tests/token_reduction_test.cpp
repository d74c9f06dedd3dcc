/*
 * Checks that a bracketing such as (x((xx)(xx))) reduces to one number, with a triangle reported
 * for each group of two operands. The helper reduce tokenizes the text, runs reduce_all and
 * records triangles, token lists and call order in a Trace, which the tests compare with worked
 * values or, for the octagon, with geometry. A bracketing of n products has 3n + 1 characters, n +
 * 2 vertices and n triangles; hence the lengths 13 and 19 and the vertex counts 6 and 8 used
 * below.
 */
#include "bracket_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using bracket::TokenList;
using bracket::Triangle;

// Copies only the first length tokens, so what is left over behind them in the array never enters
// a comparison.
std::vector<int> live_tokens(const TokenList& list) {
    return std::vector<int>(list.tokens, list.tokens + list.length);
}

// Everything one bracketing reports, in the order it was reported.
struct Trace {
    std::vector<std::array<int, 3>> triangles;
    std::vector<std::vector<int>> lists;  // token list after each reduction
    std::vector<std::string> order;       // "t" and "r" in call order
};

// The triangle callback compares the list's length with that of the last recorded list, or with
// the text's length before the first reduction, as each character makes one token. This proves
// that a triangle is announced before its group is replaced.
Trace reduce(const std::string& bracketing, int vertex_count, TokenList* final_list = nullptr) {
    Trace trace;
    TokenList list = bracket::tokenize(bracketing.c_str(), static_cast<int>(bracketing.size()));
    bracket::reduce_all(
        list, vertex_count,
        [&](const Triangle& t) {
            // The list must not have changed yet when the triangle is announced.
            EXPECT_EQ(trace.lists.empty() ? static_cast<int>(bracketing.size()) : static_cast<int>(trace.lists.back().size()),
                      list.length);
            trace.triangles.push_back({t.first, t.second, t.third});
            trace.order.push_back("t");
        },
        [&](const TokenList& reduced) {
            // A copy is needed because later reductions change the same list.
            trace.lists.push_back(live_tokens(reduced));
            trace.order.push_back("r");
        });
    if (final_list) *final_list = list;
    return trace;
}

TEST(Tokenize, NumbersFactorsFromOneAndMarksBrackets) {
    // An opening bracket becomes -1 and a closing one -2, so they cannot be mistaken for operands,
    // which count up from 1. Brackets get a digit count of 1 as well.
    const TokenList list = bracket::tokenize("(x((xx)(xx)))", 13);
    EXPECT_EQ(live_tokens(list), (std::vector<int>{-1, 1, -1, -1, 2, 3, -2, -1, 4, 5, -2, -2, -2}));
    EXPECT_TRUE(std::all_of(list.digits, list.digits + 13, [](int d) { return d == 1; }));
}

TEST(LeadingDigit, TakesTheFirstDecimalDigit) {
    const std::pair<int, int> cases[] = {{7, 7}, {10, 1}, {345, 3}, {2345, 2}, {1234567, 1}, {0, 0}};
    for (const auto& [value, digit] : cases) EXPECT_EQ(bracket::leading_digit(value), digit) << value;
}

// The last argument is the number of digits in the right operand, by which the left one is
// shifted: 23 and 45 with 2 digits give 23 * 100 + 45 = 2345.
TEST(ConcatenateOperands, IsExactUpToSevenDigits) {
    EXPECT_EQ(bracket::concatenate_operands(1, 234567, 6), 1234567);
    EXPECT_EQ(bracket::concatenate_operands(123456, 7, 1), 1234567);
    EXPECT_EQ(bracket::concatenate_operands(1234, 567, 3), 1234567);
    EXPECT_EQ(bracket::concatenate_operands(23, 45, 2), 2345);
}

TEST(Reduction, WorkedExampleTwoGroupsInOnePass) {
    TokenList last{};
    const Trace trace = reduce("(x((xx)(xx)))", 6, &last);
    // A triangle holds the first digit of each operand and the vertex after the right operand's
    // last digit, wrapping to 0 at the vertex count. So 2 and 3 give {2, 3, 4}, 4 and 5 give {4,
    // 5, 0}, and 23 with 45 gives {2, 4, 0}.
    EXPECT_EQ(trace.triangles, (std::vector<std::array<int, 3>>{{2, 3, 4}, {4, 5, 0}, {2, 4, 0}, {1, 2, 0}}));
    // Each reduction puts one token in place of four, so the lengths run 13, 10, 7, 4, 1.
    EXPECT_EQ(trace.lists, (std::vector<std::vector<int>>{
                               {-1, 1, -1, 23, -1, 4, 5, -2, -2, -2},
                               {-1, 1, -1, 23, 45, -2, -2},
                               {-1, 1, 2345, -2},
                               {12345}}));
    EXPECT_EQ(trace.order, (std::vector<std::string>{"t", "r", "t", "r", "t", "r", "t", "r"}));
    EXPECT_EQ(last.digits[0], 5);
}

TEST(Reduction, PassesFollowNestingDepth) {
    // reduce_once is driven by hand here to see each pass on its own.
    struct Case { const char* bracketing; std::vector<int> reductions_per_pass; };
    // A group formed by a reduction waits for the next pass. In the first case 23 and 45 are made
    // in pass one, 2345 in pass two and 12345 in pass three.
    const Case cases[] = {
        {"(x((xx)(xx)))", {2, 1, 1}},
        {"((((xx)x)x)x)", {1, 1, 1, 1}},
        {"(x(x(x(xx))))", {1, 1, 1, 1}},
        {"(((xx)(xx))x)", {2, 1, 1}},
    };
    for (const Case& c : cases) {
        TokenList list = bracket::tokenize(c.bracketing, 13);
        std::vector<int> passes;
        while (list.length != 1) {
            passes.push_back(bracket::reduce_once(list, 6, bracket::NoNotification{}, bracket::NoNotification{}));
            // Five factors need four reductions, so a fifth pass means that one made no progress;
            // the assertion then ends a loop that might not end by itself.
            ASSERT_LE(passes.size(), 4u) << c.bracketing;
        }
        EXPECT_EQ(passes, c.reductions_per_pass) << c.bracketing;
    }
}

TEST(Reduction, WorkedExampleLeftNested) {
    const Trace trace = reduce("((((xx)x)x)x)", 6);
    EXPECT_EQ(trace.triangles, (std::vector<std::array<int, 3>>{{1, 2, 3}, {1, 3, 4}, {1, 4, 5}, {1, 5, 0}}));
    EXPECT_EQ(trace.lists, (std::vector<std::vector<int>>{
                               {-1, -1, -1, 12, 3, -2, 4, -2, 5, -2},
                               {-1, -1, 123, 4, -2, 5, -2},
                               {-1, 1234, 5, -2},
                               {12345}}));
}

TEST(Reduction, SmallestLevels) {
    TokenList last{};
    // A lone factor has no group, so it is already reduced and no triangle is reported.
    const Trace single = reduce("x", 2, &last);
    EXPECT_TRUE(single.triangles.empty());
    EXPECT_EQ(live_tokens(last), std::vector<int>{1});

    const Trace pair = reduce("(xx)", 3, &last);
    EXPECT_EQ(pair.triangles, (std::vector<std::array<int, 3>>{{1, 2, 0}}));
    EXPECT_EQ(live_tokens(last), std::vector<int>{12});
    EXPECT_EQ(last.digits[0], 2);
}

TEST(Reduction, EveryLevelFourBracketingGivesItsTriangles) {
    bracket::BracketTable table{};
    bracket::build_bracket_table<4>(table);
    using T = std::vector<std::array<int, 3>>;
    // The order follows the table: entry 0 is nested fully to the right, entry 13 fully to the
    // left, and entry 2 is the worked example above.
    const T expected[14] = {
        {{4, 5, 0}, {3, 4, 0}, {2, 3, 0}, {1, 2, 0}}, {{3, 4, 5}, {3, 5, 0}, {2, 3, 0}, {1, 2, 0}},
        {{2, 3, 4}, {4, 5, 0}, {2, 4, 0}, {1, 2, 0}}, {{3, 4, 5}, {2, 3, 5}, {2, 5, 0}, {1, 2, 0}},
        {{2, 3, 4}, {2, 4, 5}, {2, 5, 0}, {1, 2, 0}}, {{1, 2, 3}, {4, 5, 0}, {3, 4, 0}, {1, 3, 0}},
        {{1, 2, 3}, {3, 4, 5}, {3, 5, 0}, {1, 3, 0}}, {{2, 3, 4}, {4, 5, 0}, {1, 2, 4}, {1, 4, 0}},
        {{1, 2, 3}, {4, 5, 0}, {1, 3, 4}, {1, 4, 0}}, {{3, 4, 5}, {2, 3, 5}, {1, 2, 5}, {1, 5, 0}},
        {{2, 3, 4}, {2, 4, 5}, {1, 2, 5}, {1, 5, 0}}, {{1, 2, 3}, {3, 4, 5}, {1, 3, 5}, {1, 5, 0}},
        {{2, 3, 4}, {1, 2, 4}, {1, 4, 5}, {1, 5, 0}}, {{1, 2, 3}, {1, 3, 4}, {1, 4, 5}, {1, 5, 0}},
    };
    ASSERT_EQ(table.counts[4], 14);
    for (int i = 0; i < 14; ++i) {
        TokenList last{};
        // The length is given explicitly, so the text does not depend on a terminator in the
        // table.
        const Trace trace = reduce(std::string(table.entries[4][i], 13), 6, &last);
        EXPECT_EQ(trace.triangles, expected[i]) << "entry " << i;
        EXPECT_EQ(live_tokens(last), std::vector<int>{12345}) << "entry " << i;
        EXPECT_EQ(last.digits[0], 5);
    }
}

TEST(Reduction, NamedLevelSixBracketings) {
    bracket::BracketTable table{};
    bracket::build_bracket_table<6>(table);
    using T = std::vector<std::array<int, 3>>;
    // Entries 0 and 131 are the two fully nested ends. Entry 65 works on both halves in turn: 12
    // and 45, then 123 and 456, then 4567, and last the whole product.
    const std::pair<int, T> cases[] = {
        {0, {{6, 7, 0}, {5, 6, 0}, {4, 5, 0}, {3, 4, 0}, {2, 3, 0}, {1, 2, 0}}},
        {65, {{1, 2, 3}, {4, 5, 6}, {1, 3, 4}, {4, 6, 7}, {4, 7, 0}, {1, 4, 0}}},
        {131, {{1, 2, 3}, {1, 3, 4}, {1, 4, 5}, {1, 5, 6}, {1, 6, 7}, {1, 7, 0}}},
    };
    for (const auto& [index, triangles] : cases) {
        TokenList last{};
        EXPECT_EQ(reduce(std::string(table.entries[6][index], 19), 8, &last).triangles, triangles) << index;
        EXPECT_EQ(live_tokens(last), std::vector<int>{1234567});
        EXPECT_EQ(last.digits[0], 7);
    }
}

// Vertices of a convex octagon with integer coordinates, in order around it
// (points on a parabola, closed by the chord from the last to the first).
constexpr long long VX[8] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr long long VY[8] = {0, 1, 4, 9, 16, 25, 36, 49};

// Twice the area is a whole number here, so sums can be compared exactly, without rounding.
long long doubled_area(int a, int b, int c) {
    const long long cross = (VX[b] - VX[a]) * (VY[c] - VY[a]) - (VY[b] - VY[a]) * (VX[c] - VX[a]);
    return cross < 0 ? -cross : cross;
}

// Each pair must have its smaller vertex first. Chords cross when exactly one end of q lies
// strictly between the ends of p: (0, 2) and (1, 3) do, (0, 4) and (1, 3) do not. Chords with a
// common end, such as (0, 4) and (0, 3), would pass that test too, so they are excluded first.
bool chords_cross(std::pair<int, int> p, std::pair<int, int> q) {
    auto strictly_inside = [](int v, int lo, int hi) { return lo < v && v < hi; };
    const bool q1 = strictly_inside(q.first, p.first, p.second);
    const bool q2 = strictly_inside(q.second, p.first, p.second);
    const bool shares = q.first == p.first || q.first == p.second || q.second == p.first || q.second == p.second;
    return !shares && q1 != q2;
}

TEST(Reduction, LevelSixGivesEveryTriangulationOfTheOctagonOnce) {
    bracket::BracketTable table{};
    bracket::build_bracket_table<6>(table);
    long long octagon_area = 0;
    // The fan from vertex 0 adds i * (i + 1) for i from 1 to 6, which makes 112.
    for (int i = 1; i + 1 < 8; ++i) octagon_area += doubled_area(0, i, i + 1);

    std::set<std::set<std::array<int, 3>>> distinct;
    for (int g = 0; g < table.counts[6]; ++g) {
        const Trace trace = reduce(std::string(table.entries[6][g], 19), 8);
        ASSERT_EQ(trace.triangles.size(), 6u) << g;
        std::set<std::array<int, 3>> sorted;
        std::set<std::pair<int, int>> diagonals;
        long long area = 0;
        for (std::array<int, 3> t : trace.triangles) {
            // The vertices index VX and VY below, so one out of range must stop the test here.
            for (int v : t) ASSERT_TRUE(v >= 0 && v < 8) << g;
            // Sorting makes equal triangles compare equal, puts repeated vertices side by side and
            // gives edges with the smaller end first, as chords_cross and the side test need.
            std::sort(t.begin(), t.end());
            ASSERT_TRUE(t[0] < t[1] && t[1] < t[2]) << "degenerate triangle in entry " << g;
            sorted.insert(t);
            area += doubled_area(t[0], t[1], t[2]);
            const std::pair<int, int> edges[] = {{t[0], t[1]}, {t[1], t[2]}, {t[0], t[2]}};
            for (const auto& e : edges) {
                const bool side = e.second - e.first == 1 || (e.first == 0 && e.second == 7);
                if (!side) diagonals.insert(e);
            }
        }
        EXPECT_EQ(sorted.size(), 6u) << "repeated triangle in entry " << g;
        // Six triangles have 18 edges: the 8 sides once and 5 diagonals twice, which the set
        // merges.
        EXPECT_EQ(diagonals.size(), 5u) << "entry " << g;
        // A diagonal is also paired with itself, which counts as sharing ends and so not as
        // crossing.
        for (const auto& p : diagonals)
            for (const auto& q : diagonals) EXPECT_FALSE(chords_cross(p, q)) << "entry " << g;
        EXPECT_EQ(area, octagon_area) << "triangles of entry " << g << " do not cover the octagon exactly";
        distinct.insert(sorted);
    }
    // Two entries with the same triangulation would merge in the set and leave fewer than 132.
    EXPECT_EQ(distinct.size(), 132u);
}

TEST(Reduction, StopsWhenAPassFindsNothing) {
    // No group of two operands anywhere: not a list the table can produce,
    // and reduce_all must return rather than loop.
    TokenList list = bracket::tokenize("(x)(x)", 6);
    int calls = 0;
    bracket::reduce_all(list, 6, [&](const Triangle&) { ++calls; }, [&](const TokenList&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(live_tokens(list), (std::vector<int>{-1, 1, -2, -1, 2, -2}));

    // One group reduces, then nothing more can: the list stays as that pass left it.
    list = bracket::tokenize("((xx)x", 6);
    bracket::reduce_all(list, 6, bracket::NoNotification{}, bracket::NoNotification{});
    // The outer group has no closing bracket, so its -1 stays in front of the two operands.
    EXPECT_EQ(live_tokens(list), (std::vector<int>{-1, 12, 3}));
}

}  // namespace
