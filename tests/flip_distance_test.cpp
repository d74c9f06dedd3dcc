// Flip distances and shortest paths: against a plain breadth-first search
// over the flips of the triangulations for every pair up to seven factors
// and sampled pairs up to eleven; each path a path of single flips; the
// distance from a fan; the known diameters.
#include "bracket_core.h"
#include "flip_distance.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using bracket::Shape;

std::string spelt(const Shape& shape) {
    char text[bracket::MAX_TEXT + 1];
    bracket::spell(shape, text);
    return text;
}

// The neighbours found by flipping each diagonal of the triangulation.
std::vector<std::int32_t> flips_of(int factors, std::int32_t rank) {
    const bracket::Triangulation t = bracket::triangulation_of(bracket::unrank(factors, rank));
    std::vector<std::int32_t> out;
    // Every pair of the polygon's vertices, 0 to factors, is tried, sides included; those that
    // cannot be flipped are dropped by the applies flag. Five factors give 15 pairs, of which
    // three are diagonals, so each bracketing has three neighbours.
    for (int high = 1; high <= factors; ++high) {
        for (int low = 0; low < high; ++low) {
            const bracket::Flip f = bracket::flip_diagonal(t, {low, high});
            if (f.applies) out.push_back(bracket::rank_of(bracket::shape_of(f.result)));
        }
    }
    return out;
}

// Breadth-first search from one rank. The result is indexed by rank, with -1 for one not yet
// reached. Because the queue is worked through in order of distance, the first distance written is
// the shortest and is not touched again.
std::vector<int> distances_from(int factors, std::int32_t start) {
    std::vector<int> distance(static_cast<std::size_t>(bracket::bracketing_count(factors)), -1);
    std::vector<std::int32_t> queue{start};
    distance[static_cast<std::size_t>(start)] = 0;
    // Goes by index, not by iterator: push_back inside the loop may move the queue's storage.
    for (std::size_t q = 0; q < queue.size(); ++q) {
        for (std::int32_t h : flips_of(factors, queue[q])) {
            if (distance[static_cast<std::size_t>(h)] >= 0) continue;
            distance[static_cast<std::size_t>(h)] = distance[static_cast<std::size_t>(queue[q])] + 1;
            queue.push_back(h);
        }
    }
    return distance;
}

// Empty when the path runs from `a` to `b` by single flips, as it says.
std::string path_fault(const bracket::FlipPath& path, const Shape& a, const Shape& b) {
    // length counts flips, so steps holds length + 1 bracketings. A path of length 0 is right only
    // when a and b are the same.
    if (path.steps[0] != a || path.steps[path.length] != b) return "the path does not join its ends";
    for (int k = 0; k < path.length; ++k) {
        const bracket::Triangulation x = bracket::triangulation_of(path.steps[k]);
        const bracket::Triangulation y = bracket::triangulation_of(path.steps[k + 1]);
        // One flip takes one diagonal out and puts one in, so the two sets differ in exactly two
        // members.
        if (bracket::count_chords(x.diagonals ^ y.diagonals) != 2) return "step " + std::to_string(k) + " is no flip";
        if (!bracket::has_diagonal(x, path.removed[k]) || bracket::has_diagonal(y, path.removed[k]) ||
            !bracket::has_diagonal(y, path.added[k])) {
            return "step " + std::to_string(k) + " names the wrong diagonals";
        }
        // Upward means that the later bracketing is the greater in the Tamari order, where
        // rewriting ((A B) C) to (A (B C)) goes up.
        const bool up = bracket::compare_tamari(path.steps[k], path.steps[k + 1]) == bracket::TamariRelation::below;
        if (up != path.upward[k]) return "step " + std::to_string(k) + " says the wrong way";
    }
    return "";
}

TEST(FlipDistance, EveryPairUpToSevenFactorsAsAPlainSearchFindsIt) {
    for (int factors = 1; factors <= 7; ++factors) {
        const std::int32_t count = bracket::bracketing_count(factors);
        for (std::int32_t a = 0; a < count; ++a) {
            // One search from a answers for every b, so seven factors need 132 searches for their
            // 17424 ordered pairs.
            const std::vector<int> plain = distances_from(factors, a);
            const Shape sa = bracket::unrank(factors, a);
            for (std::int32_t b = 0; b < count; ++b) {
                const Shape sb = bracket::unrank(factors, b);
                bracket::FlipPath path{};
                ASSERT_TRUE(bracket::shortest_flip_path(sa, sb, path));
                ASSERT_EQ(path.length, plain[static_cast<std::size_t>(b)]) << spelt(sa) << " to " << spelt(sb);
                ASSERT_EQ(path_fault(path, sa, sb), "") << spelt(sa) << " to " << spelt(sb);
            }
        }
    }
}

TEST(FlipDistance, SampledPairsUpToElevenFactorsAndTheDistanceFromAFan) {
    // The seed is fixed so that a failure comes back on the next run. mt19937 gives the same
    // numbers with every standard library; the distribution classes need not, hence the plain
    // remainder below.
    std::mt19937 random(20270104);
    for (int factors = 8; factors <= 11; ++factors) {
        const std::int32_t count = bracket::bracketing_count(factors);
        for (int k = 0; k < 3; ++k) {
            const std::int32_t a = static_cast<std::int32_t>(random() % static_cast<unsigned>(count));
            const std::vector<int> plain = distances_from(factors, a);
            for (int m = 0; m < 20; ++m) {
                const std::int32_t b = static_cast<std::int32_t>(random() % static_cast<unsigned>(count));
                bracket::FlipPath there{}, back{};
                ASSERT_TRUE(bracket::shortest_flip_path(bracket::unrank(factors, a), bracket::unrank(factors, b), there));
                ASSERT_TRUE(bracket::shortest_flip_path(bracket::unrank(factors, b), bracket::unrank(factors, a), back));
                EXPECT_EQ(there.length, plain[static_cast<std::size_t>(b)]) << factors << ": " << a << " to " << b;
                // Every flip can be undone, so a shortest path there, walked backwards, is a
                // shortest path back.
                EXPECT_EQ(back.length, there.length) << "the distance is symmetric";
                EXPECT_EQ(path_fault(there, bracket::unrank(factors, a), bracket::unrank(factors, b)), "");
            }
        }
        // From the right-nested bracketing, the fan of every diagonal at
        // vertex 0, a triangulation is as many flips away as it has
        // diagonals not at vertex 0.
        for (int m = 0; m < 20; ++m) {
            const Shape t = bracket::unrank(factors, static_cast<std::int32_t>(random() % static_cast<unsigned>(count)));
            const bracket::Triangulation tt = bracket::triangulation_of(t);
            int away = 0;
            // Starting at low = 1 leaves out the pairs with vertex 0. For four factors, (((xx)x)x)
            // has the diagonals 1-3 and 1-4, neither at vertex 0, and is two flips from
            // (x(x(xx))).
            for (int high = 2; high <= factors; ++high) {
                for (int low = 1; low < high; ++low) away += bracket::has_diagonal(tt, {low, high}) ? 1 : 0;
            }
            bracket::FlipPath path{};
            ASSERT_TRUE(bracket::shortest_flip_path(bracket::first_shape(factors), t, path));
            EXPECT_EQ(path.length, away) << spelt(t);
        }
    }
}

TEST(FlipDistance, TheDiametersOfTwoToEightFactorsAreTheKnownOnes) {
    // Indexed by factors - 2: two factors have a single bracketing and so diameter 0, and four
    // factors form a ring of five, whose farthest members are 2 apart.
    const int known[] = {0, 1, 2, 4, 5, 7, 9};
    for (int factors = 2; factors <= 8; ++factors) {
        int diameter = 0;
        // Every bracketing is taken as a start, 429 searches for eight factors, with no use made
        // of symmetry. The next test relies on flip_diameter instead and reaches twelve.
        for (std::int32_t a = 0; a < bracket::bracketing_count(factors); ++a) {
            for (int d : distances_from(factors, a)) diameter = d > diameter ? d : diameter;
        }
        EXPECT_EQ(diameter, known[factors - 2]) << factors << " factors";
    }
}

TEST(FlipDistance, TheDiametersFromOneSearchPerClassAreTheKnownOnesUpToTwelveFactors) {
    // The published table of diameters for 2 to 12 factors.
    const int known[] = {0, 1, 2, 4, 5, 7, 9, 11, 12, 15, 16};
    for (int factors = 2; factors <= 12; ++factors) {
        const bracket::FlipDiameter d = bracket::flip_diameter(factors);
        ASSERT_TRUE(d.found);
        EXPECT_EQ(d.distance, known[factors - 2]) << factors << " factors";
        bracket::FlipPath path{};
        // The distance is worked out again from the pair named, so a right number with a wrong
        // pair fails.
        ASSERT_TRUE(bracket::shortest_flip_path(d.from, d.to, path));
        EXPECT_EQ(path.length, d.distance) << "the pair named is that far apart: " << spelt(d.from) << " " << spelt(d.to);
    }
    EXPECT_FALSE(bracket::flip_diameter(13).found);
}

// The farthest bracketing from each of 1 to 7 factors, and from sampled ones
// up to ten: as far as a plain search reaches, and found at that distance.
TEST(FlipDistance, TheFarthestBracketingIsAsFarAsAPlainSearchReaches) {
    std::mt19937 random(7);
    for (int factors = 1; factors <= 10; ++factors) {
        const std::int32_t count = bracket::bracketing_count(factors);
        // Up to seven factors, at most 132 bracketings, every start is tried. Beyond that six
        // random ones do, as each needs a full search, over 4862 bracketings for ten factors.
        const int samples = factors <= 7 ? static_cast<int>(count) : 6;
        for (int k = 0; k < samples; ++k) {
            const std::int32_t a = factors <= 7 ? k : static_cast<std::int32_t>(random() % static_cast<unsigned>(count));
            const std::vector<int> plain = distances_from(factors, a);
            int farthest = 0;
            for (int d : plain) farthest = d > farthest ? d : farthest;
            const bracket::FarthestBracketing far = bracket::farthest_bracketing(bracket::unrank(factors, a));
            ASSERT_TRUE(far.found);
            EXPECT_EQ(far.distance, farthest) << factors << " factors, from " << a;
            // Several bracketings may be equally far, so the shape is judged by its distance and
            // not compared with one expected answer.
            EXPECT_EQ(plain[static_cast<std::size_t>(bracket::rank_of(far.shape))], farthest)
                << factors << " factors, from " << a << ": " << spelt(far.shape);
        }
    }
    EXPECT_FALSE(bracket::farthest_bracketing(bracket::first_shape(15)).found);
}

TEST(FlipDistance, SizesBeyondTheTablesAreRefused) {
    bracket::FlipPath path{};
    // The same shape at both ends would need no flips, yet 15 factors are still refused. The
    // second pair is refused because the sizes differ: no flip leads from a polygon of six
    // vertices to one of seven.
    EXPECT_FALSE(bracket::shortest_flip_path(bracket::first_shape(15), bracket::first_shape(15), path));
    EXPECT_FALSE(bracket::shortest_flip_path(bracket::first_shape(5), bracket::first_shape(6), path));
}

}  // namespace
