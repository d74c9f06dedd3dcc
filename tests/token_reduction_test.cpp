// The reduction, innermost groups first, as the programs run it: tokens as
// spans of factors, written as the five-factor programs write them (the
// factors' digits run together).
#include "bracket_core.h"
#include "core_oracles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using bracket::TokenList;
using bracket::Triangle;

// Reads the slots below length and no others, since a reduction shortens the list and leaves later
// slots without meaning. Brackets come out as -1 and -2, so a whole list compares as plain
// numbers.
std::vector<int> live_tokens(const TokenList& list) {
    std::vector<int> numbers;
    for (int i = 0; i < list.length; ++i) numbers.push_back(bracket::token_number(list.tokens[i]));
    return numbers;
}

// Decimal digits of the operand first in the list, as the programs write it.
int first_digits(const TokenList& list) { return list.tokens[0].last - list.tokens[0].first + 1; }

// A text that does not parse is recorded as a failure, but the shape is still returned and the
// calling test goes on.
bracket::Shape shape_of_text(const std::string& bracketing) {
    const bracket::ParsedShape parsed = bracket::parse_shape(bracketing.c_str());
    EXPECT_TRUE(parsed.ok) << bracketing;
    return parsed.shape;
}

// Tokens straight from characters, well formed or not: the reduction must
// also end on a list that no bracketing gives.
TokenList list_of_characters(const char* text) {
    // Value-initialised, so length starts at 0 and the appends below fill the slots from the
    // front.
    TokenList list{};
    int factor = 1;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '(') {
            list.tokens[list.length++] = {bracket::TOKEN_OPEN, 0};
        } else if (*c == ')') {
            list.tokens[list.length++] = {bracket::TOKEN_CLOSE, 0};
        } else {
            // A character other than a bracket is one factor, a span that starts and ends at its
            // own number.
            list.tokens[list.length++] = {factor, factor};
            ++factor;
        }
    }
    // The counter holds the next free number: after "(x)(x)" it is 3, and the list has 2 factors.
    list.factors = factor - 1;
    return list;
}

// Everything one bracketing reports, in the order it was reported.
struct Trace {
    std::vector<std::array<int, 3>> triangles;
    std::vector<std::vector<int>> lists;  // token list after each reduction
    // The two vectors above cannot show how the calls interleave; this one can.
    std::vector<std::string> order;       // "t" and "r" in call order
};

// Runs one bracketing to its end and records the notifications. A caller that also needs the final
// spans, not just their numbers, passes final_list.
Trace reduce(const std::string& bracketing, TokenList* final_list = nullptr) {
    Trace trace;
    TokenList list = bracket::tokenize(shape_of_text(bracketing));
    // One token per character, which holds because the bracketings here contain no blanks.
    EXPECT_EQ(list.length, static_cast<int>(bracketing.size())) << bracketing;
    bracket::reduce_all(
        list,
        [&](const Triangle& t) {
            // The list must not have changed yet when the triangle is announced.
            EXPECT_EQ(trace.lists.empty() ? static_cast<int>(bracketing.size()) : static_cast<int>(trace.lists.back().size()),
                      list.length);
            trace.triangles.push_back({t.first, t.second, t.third});
            trace.order.push_back("t");
        },
        [&](const TokenList& reduced) {
            // Copied out as numbers at once, because the reduction goes on changing the same list.
            trace.lists.push_back(live_tokens(reduced));
            trace.order.push_back("r");
        });
    if (final_list) *final_list = list;
    return trace;
}

TEST(Tokenize, NumbersFactorsFromOneAndMarksBrackets) {
    const TokenList list = bracket::tokenize(shape_of_text("(x((xx)(xx)))"));
    EXPECT_EQ(live_tokens(list), (std::vector<int>{-1, 1, -1, -1, 2, 3, -2, -1, 4, 5, -2, -2, -2}));
    // Before any reduction an operand covers a single factor; wider spans come from joining two
    // operands.
    EXPECT_TRUE(std::all_of(list.tokens, list.tokens + list.length,
                            [](bracket::Token t) { return !bracket::is_operand(t) || t.first == t.last; }));
}

// A span's digits are appended from first to last: {3, 5} gives 3, 34, 345. Nine is the last
// factor that is a single digit.
TEST(TokenNumber, RunsTheFactorsDigitsTogetherUpToNine) {
    const std::pair<bracket::Token, int> cases[] = {
        {{7, 7}, 7}, {{2, 3}, 23}, {{3, 5}, 345}, {{1, 7}, 1234567}, {{1, 9}, 123456789},
        {{bracket::TOKEN_OPEN, 0}, -1}, {{bracket::TOKEN_CLOSE, 0}, -2}};
    for (const auto& [token, number] : cases) EXPECT_EQ(bracket::token_number(token), number) << number;
}

// The first core's arithmetic, which the references still use.
TEST(LeadingDigit, TakesTheFirstDecimalDigit) {
    const std::pair<int, int> cases[] = {{7, 7}, {10, 1}, {345, 3}, {2345, 2}, {1234567, 1}, {0, 0}};
    for (const auto& [value, digit] : cases) EXPECT_EQ(oracle::leading_digit(value), digit) << value;
}

// The third argument is the number of digits in the right operand, by which the left one is
// shifted: 23 and 45 with 2 digits give 23 * 100 + 45 = 2345.
TEST(ConcatenateOperands, IsExactUpToSevenDigits) {
    EXPECT_EQ(oracle::concatenate_operands(1, 234567, 6), 1234567);
    EXPECT_EQ(oracle::concatenate_operands(123456, 7, 1), 1234567);
    EXPECT_EQ(oracle::concatenate_operands(1234, 567, 3), 1234567);
    EXPECT_EQ(oracle::concatenate_operands(23, 45, 2), 2345);
}

TEST(Reduction, WorkedExampleTwoGroupsInOnePass) {
    TokenList last{};
    const Trace trace = reduce("(x((xx)(xx)))", &last);
    // A triangle is the first factor of the left operand, the first factor of the right one, and
    // the factor after the right one's last, or 0 when there is none. Joining 23 and 45 gives 2, 4
    // and 5 + 1 = 6, past the fifth factor, hence {2, 4, 0}.
    EXPECT_EQ(trace.triangles, (std::vector<std::array<int, 3>>{{2, 3, 4}, {4, 5, 0}, {2, 4, 0}, {1, 2, 0}}));
    // Each reduction puts one operand in place of four tokens, a bracket pair and its two
    // operands, so the length falls by 3: 13, 10, 7, 4, 1.
    EXPECT_EQ(trace.lists, (std::vector<std::vector<int>>{
                               {-1, 1, -1, 23, -1, 4, 5, -2, -2, -2},
                               {-1, 1, -1, 23, 45, -2, -2},
                               {-1, 1, 2345, -2},
                               {12345}}));
    EXPECT_EQ(trace.order, (std::vector<std::string>{"t", "r", "t", "r", "t", "r", "t", "r"}));
    EXPECT_EQ(first_digits(last), 5);
}

TEST(Reduction, PassesFollowNestingDepth) {
    // reduce_once is driven by hand here to see each pass on its own.
    struct Case { const char* bracketing; std::vector<int> reductions_per_pass; };
    // A group that becomes ready during a pass waits for the next one. In the first case 23 and 45
    // are joined in pass one, but the group holding them both is joined in pass two.
    const Case cases[] = {
        {"(x((xx)(xx)))", {2, 1, 1}},
        {"((((xx)x)x)x)", {1, 1, 1, 1}},
        {"(x(x(x(xx))))", {1, 1, 1, 1}},
        {"(((xx)(xx))x)", {2, 1, 1}},
    };
    for (const Case& c : cases) {
        TokenList list = bracket::tokenize(shape_of_text(c.bracketing));
        std::vector<int> passes;
        while (list.length != 1) {
            passes.push_back(bracket::reduce_once(list, bracket::NoNotification{}, bracket::NoNotification{}));
            // Five factors have four groups and a useful pass joins at least one, so a fifth pass
            // means no progress. Without this stop, a pass that joins nothing would keep the loop
            // running forever.
            ASSERT_LE(passes.size(), 4u) << c.bracketing;
        }
        EXPECT_EQ(passes, c.reductions_per_pass) << c.bracketing;
    }
}

TEST(Reduction, WorkedExampleLeftNested) {
    const Trace trace = reduce("((((xx)x)x)x)");
    // The left operand starts at factor 1 throughout, so the triangles form a fan at vertex 1.
    EXPECT_EQ(trace.triangles, (std::vector<std::array<int, 3>>{{1, 2, 3}, {1, 3, 4}, {1, 4, 5}, {1, 5, 0}}));
    EXPECT_EQ(trace.lists, (std::vector<std::vector<int>>{
                               {-1, -1, -1, 12, 3, -2, 4, -2, 5, -2},
                               {-1, -1, 123, 4, -2, 5, -2},
                               {-1, 1234, 5, -2},
                               {12345}}));
}

TEST(Reduction, SmallestLevels) {
    TokenList last{};
    // A lone factor is already a list of length 1, so nothing is announced.
    const Trace single = reduce("x", &last);
    EXPECT_TRUE(single.triangles.empty());
    EXPECT_EQ(live_tokens(last), std::vector<int>{1});

    const Trace pair = reduce("(xx)", &last);
    EXPECT_EQ(pair.triangles, (std::vector<std::array<int, 3>>{{1, 2, 0}}));
    EXPECT_EQ(live_tokens(last), std::vector<int>{12});
    EXPECT_EQ(first_digits(last), 2);
}

TEST(Reduction, EveryLevelFourBracketingGivesItsTriangles) {
    using T = std::vector<std::array<int, 3>>;
    // Listed in the order of unrank, from right-nested to left-nested, and within an entry in the
    // order of reduction. Entry 7, ((x(xx))(xx)), shows the passes: {4, 5, 0} precedes {1, 2, 4},
    // because 45 is joined in the first pass and 1 with 23 in the second.
    const T expected[14] = {
        {{4, 5, 0}, {3, 4, 0}, {2, 3, 0}, {1, 2, 0}}, {{3, 4, 5}, {3, 5, 0}, {2, 3, 0}, {1, 2, 0}},
        {{2, 3, 4}, {4, 5, 0}, {2, 4, 0}, {1, 2, 0}}, {{3, 4, 5}, {2, 3, 5}, {2, 5, 0}, {1, 2, 0}},
        {{2, 3, 4}, {2, 4, 5}, {2, 5, 0}, {1, 2, 0}}, {{1, 2, 3}, {4, 5, 0}, {3, 4, 0}, {1, 3, 0}},
        {{1, 2, 3}, {3, 4, 5}, {3, 5, 0}, {1, 3, 0}}, {{2, 3, 4}, {4, 5, 0}, {1, 2, 4}, {1, 4, 0}},
        {{1, 2, 3}, {4, 5, 0}, {1, 3, 4}, {1, 4, 0}}, {{3, 4, 5}, {2, 3, 5}, {1, 2, 5}, {1, 5, 0}},
        {{2, 3, 4}, {2, 4, 5}, {1, 2, 5}, {1, 5, 0}}, {{1, 2, 3}, {3, 4, 5}, {1, 3, 5}, {1, 5, 0}},
        {{2, 3, 4}, {1, 2, 4}, {1, 4, 5}, {1, 5, 0}}, {{1, 2, 3}, {1, 3, 4}, {1, 4, 5}, {1, 5, 0}},
    };
    // Checked before the loop, since the table above is indexed by the same numbers.
    ASSERT_EQ(bracket::bracketing_count(5), 14);
    for (int i = 0; i < 14; ++i) {
        TokenList last{};
        char text[bracket::MAX_TEXT + 1];
        bracket::spell(bracket::unrank(5, i), text);
        const Trace trace = reduce(text, &last);
        EXPECT_EQ(trace.triangles, expected[i]) << "entry " << i;
        EXPECT_EQ(live_tokens(last), std::vector<int>{12345}) << "entry " << i;
        EXPECT_EQ(first_digits(last), 5);
    }
}

TEST(Reduction, NamedLevelSixBracketings) {
    using T = std::vector<std::array<int, 3>>;
    // The first entry, one from the middle and the last. Entry 65 is (((xx)x)(((xx)x)x)): its
    // passes join 12 and 45, then 123 and 456, then 4567, then the whole.
    const std::pair<int, T> cases[] = {
        {0, {{6, 7, 0}, {5, 6, 0}, {4, 5, 0}, {3, 4, 0}, {2, 3, 0}, {1, 2, 0}}},
        {65, {{1, 2, 3}, {4, 5, 6}, {1, 3, 4}, {4, 6, 7}, {4, 7, 0}, {1, 4, 0}}},
        {131, {{1, 2, 3}, {1, 3, 4}, {1, 4, 5}, {1, 5, 6}, {1, 6, 7}, {1, 7, 0}}},
    };
    for (const auto& [index, triangles] : cases) {
        TokenList last{};
        char text[bracket::MAX_TEXT + 1];
        bracket::spell(bracket::unrank(7, index), text);
        EXPECT_EQ(reduce(text, &last).triangles, triangles) << index;
        EXPECT_EQ(live_tokens(last), std::vector<int>{1234567});
        EXPECT_EQ(first_digits(last), 7);
    }
}

// Vertices of a convex octagon with integer coordinates, in order around it
// (points on a parabola, closed by the chord from the last to the first).
constexpr long long VX[8] = {0, 1, 2, 3, 4, 5, 6, 7};
// The squares of VX, so no three vertices lie on a line and a triangle of three different vertices
// has an area above zero.
constexpr long long VY[8] = {0, 1, 4, 9, 16, 25, 36, 49};

// The cross product is twice the signed area; leaving it doubled keeps the sums exact in integers.
// Vertices 0, 1, 2 give 1 * 4 - 1 * 2 = 2.
long long doubled_area(int a, int b, int c) {
    const long long cross = (VX[b] - VX[a]) * (VY[c] - VY[a]) - (VY[b] - VY[a]) * (VX[c] - VX[a]);
    return cross < 0 ? -cross : cross;
}

// Expects each pair as lower vertex, higher vertex. Chords cross when exactly one end of q lies
// strictly between the ends of p, as for (0, 3) and (1, 5). The shared-end test is needed for
// pairs like (0, 3) and (0, 2), which meet at a vertex but would otherwise count as crossing.
bool chords_cross(std::pair<int, int> p, std::pair<int, int> q) {
    auto strictly_inside = [](int v, int lo, int hi) { return lo < v && v < hi; };
    const bool q1 = strictly_inside(q.first, p.first, p.second);
    const bool q2 = strictly_inside(q.second, p.first, p.second);
    const bool shares = q.first == p.first || q.first == p.second || q.second == p.first || q.second == p.second;
    return !shares && q1 != q2;
}

TEST(Reduction, LevelSixGivesEveryTriangulationOfTheOctagonOnce) {
    long long octagon_area = 0;
    // A fan from vertex 0 covers the octagon; the doubled areas are 2 + 6 + 12 + 20 + 30 + 42 =
    // 112.
    for (int i = 1; i + 1 < 8; ++i) octagon_area += doubled_area(0, i, i + 1);

    std::set<std::set<std::array<int, 3>>> distinct;
    bracket::Shape shape = bracket::first_shape(7);
    for (int g = 0; g < bracket::bracketing_count(7); ++g, bracket::next_shape(shape)) {
        char text[bracket::MAX_TEXT + 1];
        bracket::spell(shape, text);
        const Trace trace = reduce(text);
        ASSERT_EQ(trace.triangles.size(), 6u) << g;
        std::set<std::array<int, 3>> sorted;
        std::set<std::pair<int, int>> diagonals;
        long long area = 0;
        for (std::array<int, 3> t : trace.triangles) {
            // Must come before doubled_area, which uses these numbers as indices.
            for (int v : t) ASSERT_TRUE(v >= 0 && v < 8) << g;
            // Sorting makes triangles comparable whatever order they were announced in, and gives
            // the edges below the low-to-high form that chords_cross expects.
            std::sort(t.begin(), t.end());
            ASSERT_TRUE(t[0] < t[1] && t[1] < t[2]) << "degenerate triangle in entry " << g;
            sorted.insert(t);
            area += doubled_area(t[0], t[1], t[2]);
            const std::pair<int, int> edges[] = {{t[0], t[1]}, {t[1], t[2]}, {t[0], t[2]}};
            for (const auto& e : edges) {
                const bool side = e.second - e.first == 1 || (e.first == 0 && e.second == 7);
                // Six triangles have 18 edges, 8 of them sides of the octagon. The other 10 are 5
                // diagonals, each met from both its triangles, and the set keeps one of each.
                if (!side) diagonals.insert(e);
            }
        }
        EXPECT_EQ(sorted.size(), 6u) << "repeated triangle in entry " << g;
        EXPECT_EQ(diagonals.size(), 5u) << "entry " << g;
        for (const auto& p : diagonals)
            for (const auto& q : diagonals) EXPECT_FALSE(chords_cross(p, q)) << "entry " << g;
        // A sum of areas alone could hide an overlap that makes up for a gap; together with the
        // crossing check it shows an exact cover.
        EXPECT_EQ(area, octagon_area) << "triangles of entry " << g << " do not cover the octagon exactly";
        distinct.insert(sorted);
    }
    // As many as there are bracketings of 7 factors, so no two entries give the same
    // triangulation.
    EXPECT_EQ(distinct.size(), 132u);
}

TEST(Reduction, StopsWhenAPassFindsNothing) {
    // No group of two operands anywhere: not a list the table can produce,
    // and reduce_all must return rather than loop.
    TokenList list = list_of_characters("(x)(x)");
    // Both notifications raise the same counter, so 0 rules out either kind of call.
    int calls = 0;
    bracket::reduce_all(list, [&](const Triangle&) { ++calls; }, [&](const TokenList&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(live_tokens(list), (std::vector<int>{-1, 1, -2, -1, 2, -2}));

    // One group reduces, then nothing more can: the list stays as that pass left it.
    list = list_of_characters("((xx)x");
    bracket::reduce_all(list, bracket::NoNotification{}, bracket::NoNotification{});
    // Joining 1 and 2 removes the inner bracket pair. The outer opening bracket has no partner, so
    // the next pass finds nothing and the length stays at 3.
    EXPECT_EQ(live_tokens(list), (std::vector<int>{-1, 12, 3}));
}

}  // namespace
