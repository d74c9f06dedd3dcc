// The order of the upward rewrites ((A B) C) -> (A (B C)): read off the
// right counts, against reachability by the rewrites themselves for every
// pair up to six factors; meets and joins against every common bound; the
// intervals against their known counts.
#include "bracket_core.h"
#include "tamari_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bracket::Shape;
using bracket::TamariRelation;

std::string spelt(const Shape& shape) {
    char text[bracket::MAX_TEXT + 1];
    bracket::spell(shape, text);
    return text;
}

// above[a][b]: b is reached from a by upward rewrites (a itself included).
std::vector<std::vector<bool>> reachability(int factors) {
    const int count = bracket::bracketing_count(factors);
    std::vector<std::vector<int>> up(static_cast<std::size_t>(count));
    Shape shape = bracket::first_shape(factors);
    // g counts along with next_shape and so must equal the rank of shape, because the upper_rank
    // values stored here are later used as indices into the same table.
    for (int g = 0; g < count; ++g, bracket::next_shape(shape)) {
        bracket::ShapeRotation rotations[bracket::MAX_FACTORS];
        const int n = bracket::rotations_of(shape, rotations);
        for (int r = 0; r < n; ++r) up[static_cast<std::size_t>(g)].push_back(rotations[r].upper_rank);
    }
    std::vector<std::vector<bool>> reached(static_cast<std::size_t>(count), std::vector<bool>(static_cast<std::size_t>(count)));
    // Depth-first search from each a. A bracketing is marked when pushed, not when popped, so it
    // enters the stack once even if several rewrites lead to it.
    for (int a = 0; a < count; ++a) {
        std::vector<int> to_visit{a};
        reached[static_cast<std::size_t>(a)][static_cast<std::size_t>(a)] = true;
        while (!to_visit.empty()) {
            const int g = to_visit.back();
            to_visit.pop_back();
            for (int h : up[static_cast<std::size_t>(g)]) {
                if (!reached[static_cast<std::size_t>(a)][static_cast<std::size_t>(h)]) {
                    reached[static_cast<std::size_t>(a)][static_cast<std::size_t>(h)] = true;
                    to_visit.push_back(h);
                }
            }
        }
    }
    return reached;
}

// The expected answers come from searching the rewrites, so the test stays independent of how
// compare_tamari decides. Six factors give 42 bracketings, hence 74088 triples a, b, c at most,
// few enough to try them all.
TEST(TamariOrder, TheCountsOrderAsTheRewritesDoAndMeetsAndJoinsAreTheBestBounds) {
    for (int factors = 1; factors <= 6; ++factors) {
        const int count = bracket::bracketing_count(factors);
        const auto reached = reachability(factors);
        const auto le = [&](int a, int b) { return reached[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)]; };
        for (int a = 0; a < count; ++a) {
            const Shape sa = bracket::unrank(factors, a);
            for (int b = 0; b < count; ++b) {
                const Shape sb = bracket::unrank(factors, b);
                // Equality must be asked first: le(a, a) is true, since a reaches itself, and
                // would otherwise be taken for below.
                const TamariRelation expected = a == b        ? TamariRelation::equal
                                                : le(a, b)    ? TamariRelation::below
                                                : le(b, a)    ? TamariRelation::above
                                                              : TamariRelation::incomparable;
                ASSERT_EQ(bracket::compare_tamari(sa, sb), expected) << spelt(sa) << " and " << spelt(sb);
                const int meet = bracket::rank_of(bracket::tamari_meet(sa, sb));
                const int join = bracket::rank_of(bracket::tamari_join(sa, sb));
                ASSERT_TRUE(le(meet, a) && le(meet, b)) << "meet of " << spelt(sa) << " and " << spelt(sb);
                ASSERT_TRUE(le(a, join) && le(b, join)) << "join of " << spelt(sa) << " and " << spelt(sb);
                // Being a common bound is not enough: every common lower bound must lie below the
                // meet or equal it, and every common upper bound above the join or equal it.
                for (int c = 0; c < count; ++c) {
                    if (le(c, a) && le(c, b)) {
                        ASSERT_TRUE(le(c, meet)) << "a greater lower bound than the meet";
                    }
                    if (le(a, c) && le(b, c)) {
                        ASSERT_TRUE(le(join, c)) << "a lesser upper bound than the join";
                    }
                }
            }
        }
    }
}

TEST(TamariOrder, CountsAndMirrorsGoBothWays) {
    for (int factors = 1; factors <= 9; ++factors) {
        Shape shape = bracket::first_shape(factors);
        do {
            ASSERT_EQ(bracket::shape_of_right_counts(bracket::right_counts(shape)), shape) << spelt(shape);
            const Shape m = bracket::mirror(shape);
            ASSERT_EQ(bracket::mirror(m), shape) << spelt(shape);
            std::string reversed = spelt(shape);
            // Mirroring a shape must read as its text backwards with the brackets swapped. For
            // instance ((x x) x) becomes ))x x( x( here, and (x (x x)) once reversed below.
            for (char& c : reversed) c = c == '(' ? ')' : c == ')' ? '(' : c;
            ASSERT_EQ(spelt(m), std::string(reversed.rbegin(), reversed.rend())) << spelt(shape);
        } while (bracket::next_shape(shape));
    }
    // The bottom and the top: the left-nested and the right-nested.
    const Shape bottom = bracket::unrank(7, bracket::bracketing_count(7) - 1), top = bracket::first_shape(7);
    // Seven factors have 132 bracketings, so bottom is rank 131 and top is rank 0: between these
    // two the rank falls as the order rises.
    EXPECT_EQ(bracket::compare_tamari(bottom, top), TamariRelation::below);
    EXPECT_EQ(bracket::compare_tamari(top, bottom), TamariRelation::above);
}

TEST(TamariOrder, TheIntervalsAreCountedAsKnownForTwoToTenFactors) {
    // The first entry is for two factors, hence the index factors - 2. An interval is a pair with
    // a below b or equal to it: three factors have two bracketings, one below the other, so two
    // equal pairs and one strict pair make 3.
    const std::int64_t known[] = {1, 3, 13, 68, 399, 2530, 16965, 118668, 857956};
    for (int factors = 2; factors <= 10; ++factors) {
        EXPECT_EQ(bracket::count_tamari_intervals(factors), known[factors - 2]) << factors << " factors";
    }
    // Eleven factors are past the counted range, which is reported as -1 and not as a count.
    EXPECT_EQ(bracket::count_tamari_intervals(11), -1);
}

}  // namespace
