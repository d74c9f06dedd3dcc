// The core at any size: the walk, rank and unrank against the first core's
// table where that table reaches, the reduction on spans against its
// decimal tokens, and beyond the table the properties that make a
// bracketing a triangulation, the flips and the classes against the known
// counts.
#include "bracket_core.h"
#include "core_oracles.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using bracket::Shape;

// The table is filled on the first call and shared by every later one. A static with empty braces
// starts zeroed, so a zero count at level 0, which has one bracketing once built, means it still
// has to be filled.
const oracle::BracketTable& table() {
    static oracle::BracketTable built{};
    if (built.counts[0] == 0) oracle::build_bracket_table<oracle::MAX_LAST_LEVEL>(built);
    return built;
}

// The length returned by spell sets the string's extent, so the result does not depend on a
// terminator in the buffer.
std::string text_of(const Shape& shape) {
    char text[bracket::MAX_TEXT + 1];
    return std::string(text, static_cast<std::size_t>(bracket::spell(shape, text)));
}

// Entries of one level share one length, so it is taken from the level: level 6 has 7 letters and
// 6 pairs of brackets, 19 characters.
std::string entry(int level, int g) {
    return std::string(table().entries[level][g], static_cast<std::size_t>(oracle::characters_of_level(level)));
}

// Chords cross when exactly one end of q lies strictly between the ends of p: {0,2} and {1,3}
// cross, {0,3} and {1,2} do not. Chords sharing an end must be let out first, because {0,3} and
// {1,3} would otherwise count as crossing: 1 is inside and 3 is not.
bool chords_cross(bracket::Chord p, bracket::Chord q) {
    const auto inside = [](int v, bracket::Chord c) { return c.low < v && v < c.high; };
    if (p.low == q.low || p.low == q.high || p.high == q.low || p.high == q.high) return false;
    return inside(q.low, p) != inside(q.high, p);
}

// A full triangulation: n - 3 diagonals, none crossing, and the reduction's
// triangles all different and naming exactly those diagonals.
std::string triangulation_fault(const Shape& shape) {
    // A product of k factors belongs to a polygon of k + 1 vertices, cut into k - 1 triangles:
    // seven factors give an octagon and six triangles.
    const int n = shape.factors + 1;
    const std::string text = text_of(shape);
    const bracket::ReducedTriangles reduced = bracket::reduction_triangles(shape);
    if (reduced.count != shape.factors - 1) return text + ": " + std::to_string(reduced.count) + " triangles";
    std::set<std::vector<int>> triangles;
    for (int k = 0; k < reduced.count; ++k) {
        std::vector<int> corners = {reduced.triangles[k].first, reduced.triangles[k].second, reduced.triangles[k].third};
        std::sort(corners.begin(), corners.end());
        // Sorting puts equal corners side by side and the greatest last, so two comparisons find a
        // repeated corner and one finds a vertex beyond the polygon. Sorted corners also let the
        // set recognise the same triangle named in another order.
        if (corners[0] == corners[1] || corners[1] == corners[2] || corners[2] >= n) return text + ": a bad triangle";
        triangles.insert(corners);
    }
    if (static_cast<int>(triangles.size()) != reduced.count) return text + ": a triangle twice";
    const bracket::Triangulation t = bracket::triangulation_of(shape);
    // The diagonals are reached by two routes, once from the shape itself and once from the
    // triangles of its reduction. Both have to give the same set.
    if (t != bracket::triangulation_of_triangles(reduced.triangles, reduced.count, shape.factors))
        return text + ": the tree and the reduction name different diagonals";
    // One factor gives n = 2, where n - 3 is -1 and no count could match, so the check starts at
    // the triangle.
    if (n >= 3 && bracket::count_chords(t.diagonals) != n - 3) return text + ": wrong number of diagonals";
    std::vector<bracket::Chord> diagonals;
    for (int high = 1; high < n; ++high)
        for (int low = 0; low < high; ++low)
            if (bracket::has_diagonal(t, {low, high})) diagonals.push_back({low, high});
    // Each pair is tried both ways round and each diagonal against itself; the shared-end rule in
    // chords_cross keeps the latter from being reported.
    for (const auto& p : diagonals)
        for (const auto& q : diagonals)
            if (chords_cross(p, q)) return text + ": crossing diagonals";
    // The way back has to give the same shape. Two bracketings with one triangulation could not
    // both pass this.
    if (bracket::shape_of(t) != shape) return text + ": the triangulation leads back to " + text_of(bracket::shape_of(t));
    return "";
}

TEST(BracketingOrder, WalkRankAndUnrankAgreeWithTheTableOnLevelsZeroToSix) {
    for (int level = 0; level <= oracle::MAX_LAST_LEVEL; ++level) {
        const int factors = level + 1;
        ASSERT_EQ(bracket::bracketing_count(factors), table().counts[level]);
        // The shape and g advance together from here, so the first shape has to be entry 0 and
        // every later comparison depends on the walk keeping the table's order.
        Shape shape = bracket::first_shape(factors);
        for (int g = 0; g < table().counts[level]; ++g) {
            EXPECT_EQ(text_of(shape), entry(level, g)) << "level " << level << " entry " << g;
            EXPECT_EQ(bracket::rank_of(shape), g) << entry(level, g);
            EXPECT_EQ(text_of(bracket::unrank(factors, g)), entry(level, g));
            // next_shape changes the shape in place, so it comes after the checks on entry g. Its
            // result must turn false exactly at the last entry, neither sooner nor later.
            const bool more = bracket::next_shape(shape);
            EXPECT_EQ(more, g + 1 < table().counts[level]) << "level " << level << " entry " << g;
        }
    }
}

TEST(BracketingOrder, TheWalkCountsTheCatalanNumbersAndRanksInStep) {
    // Indexed by factors - 1: four factors have catalan[3] = 5 bracketings.
    const std::int32_t catalan[] = {1, 1, 2, 5, 14, 42, 132, 429, 1430, 4862, 16796, 58786, 208012};
    for (int factors = 1; factors <= 13; ++factors) {
        Shape shape = bracket::first_shape(factors);
        // The first shape is counted before the loop. After the first step walked is still 1,
        // which is the rank of the second shape, so the comparison comes before the increment.
        std::int32_t walked = 1;
        while (bracket::next_shape(shape)) {
            ASSERT_EQ(bracket::rank_of(shape), walked) << text_of(shape);
            ++walked;
        }
        EXPECT_EQ(walked, catalan[factors - 1]) << factors << " factors";
        EXPECT_EQ(bracket::bracketing_count(factors), catalan[factors - 1]);
    }
    // The largest size's count still fits a signed 32-bit integer, whose limit is 2147483647. The
    // next Catalan number, 6564120420, would not.
    EXPECT_EQ(bracket::bracketing_count(20), 1767263190);
}

TEST(BracketingOrder, UnrankAndRankAreInversesAtEverySize) {
    // A fixed seed gives the same sample on each run, so a failing index can be met again.
    std::mt19937 random(20261221);
    for (int factors = 1; factors <= bracket::MAX_FACTORS; ++factors) {
        const std::int32_t count = bracket::bracketing_count(factors);
        // Both ends and the middle are tried whatever the sample draws. With one or two factors
        // these fall together at small indices, which only repeats a check.
        std::vector<std::int32_t> indices = {0, count - 1, count / 2};
        // The remainder is below count, so it is a valid index and fits the 32-bit type.
        for (int k = 0; k < 200; ++k) indices.push_back(static_cast<std::int32_t>(random() % count));
        for (std::int32_t index : indices) {
            const Shape shape = bracket::unrank(factors, index);
            ASSERT_EQ(bracket::rank_of(shape), index) << factors << " factors";
            // Spelling and parsing must undo each other as well, so a shape survives the trip
            // through its text.
            const bracket::ParsedShape parsed = bracket::parse_shape(text_of(shape).c_str());
            ASSERT_TRUE(parsed.ok) << text_of(shape);
            EXPECT_EQ(parsed.shape, shape);
            // The walk's next step is the next rank.
            Shape next = shape;
            if (bracket::next_shape(next)) {
                EXPECT_EQ(bracket::rank_of(next), index + 1) << text_of(shape);
            } else {
                // Only the last bracketing may refuse to step on.
                EXPECT_EQ(index, count - 1);
            }
        }
    }
    // The extremes of twenty factors: right- and left-nested.
    EXPECT_EQ(text_of(bracket::unrank(20, 0)).substr(0, 6), "(x(x(x");
    // 1767263189 is the last rank, one below the count of 1767263190.
    EXPECT_EQ(text_of(bracket::unrank(20, 1767263189)).substr(0, 6), "((((((");
}

// Triangles and token lists, step by step, as the first core's decimal
// tokens give them: the five- and seven-factor pages and the console are
// written from these.
TEST(SpanReduction, GivesTheTableTokensTrianglesAndListsForAllBracketingsOfLevelsZeroToSix) {
    int compared = 0;
    for (int level = 0; level <= oracle::MAX_LAST_LEVEL; ++level) {
        Shape shape = bracket::first_shape(level + 1);
        // Stepping the shape in the loop header keeps it level with entry g. The table's count
        // ends the loop, so the result of next_shape is not needed here.
        for (int g = 0; g < table().counts[level]; ++g, bracket::next_shape(shape)) {
            // Token lists and triangles go into one sequence in the order they are reported, so a
            // right triangle at the wrong moment fails too.
            std::vector<std::vector<int>> old_steps, new_steps;
            // The starting list is recorded before reduce_all runs, since the notifications supply
            // the lists that follow.
            oracle::TokenList old_list = oracle::tokenize(table().entries[level][g], oracle::characters_of_level(level));
            old_steps.push_back(std::vector<int>(old_list.tokens, old_list.tokens + old_list.length));
            // level + 2 is the number of vertices: 8 at level 6.
            oracle::reduce_all(
                old_list, level + 2, [&](const bracket::Triangle& t) { old_steps.push_back({t.first, t.second, t.third}); },
                [&](const oracle::TokenList& l) { old_steps.push_back(std::vector<int>(l.tokens, l.tokens + l.length)); });
            // Span tokens are turned into the numbers the decimal tokens use, which makes the two
            // sequences comparable.
            const auto numbers = [](const bracket::TokenList& l) {
                std::vector<int> out;
                for (int i = 0; i < l.length; ++i) out.push_back(bracket::token_number(l.tokens[i]));
                return out;
            };
            bracket::TokenList new_list = bracket::tokenize(shape);
            new_steps.push_back(numbers(new_list));
            bracket::reduce_all(
                new_list, [&](const bracket::Triangle& t) { new_steps.push_back({t.first, t.second, t.third}); },
                [&](const bracket::TokenList& l) { new_steps.push_back(numbers(l)); });
            EXPECT_EQ(new_steps, old_steps) << entry(level, g);

            const bracket::ReducedTriangles reduced = bracket::reduction_triangles(shape);
            EXPECT_EQ(bracket::triangulation_of_triangles(reduced.triangles, reduced.count, level + 1),
                      oracle::triangulation_of(table().entries[level][g], level))
                << entry(level, g);
            ++compared;
        }
    }
    // The total is 1 + 1 + 2 + 5 + 14 + 42 + 132. It shows that the loops really ran over every
    // level and did not pass by comparing nothing.
    EXPECT_EQ(compared, 197);
}

TEST(SpanReduction, TheOperandsAreTheSpansOfTheirFactors) {
    // Eleven factors, where the digits of 10 and 11 would run together.
    bracket::TokenList list = bracket::tokenize(bracket::first_shape(11));
    // Collects the operands that cover more than one factor, that is, those made by a reduction. A
    // span whose first and last agree is a single original factor.
    std::vector<std::pair<int, int>> first_operands;
    bracket::reduce_all(list, bracket::NoNotification{}, [&](const bracket::TokenList& reduced) {
        for (int i = 0; i < reduced.length; ++i)
            if (bracket::is_operand(reduced.tokens[i]) && reduced.tokens[i].first != reduced.tokens[i].last)
                first_operands.push_back({reduced.tokens[i].first, reduced.tokens[i].last});
    });
    ASSERT_FALSE(first_operands.empty());
    // The first shape is nested to the right, so its innermost pair, factors 10 and 11, is joined
    // first. Each later step takes in one factor on the left until the span is 1 to 11.
    EXPECT_EQ(first_operands.front(), std::make_pair(10, 11));
    EXPECT_EQ(first_operands.back(), std::make_pair(1, 11));
    // The reduction works on the list in place and leaves the whole product as its one token.
    EXPECT_EQ(list.length, 1);
}

TEST(Triangulations, EveryBracketingUpToTenFactorsIsADistinctTriangulation) {
    for (int factors = 1; factors <= 10; ++factors) {
        std::set<bracket::ChordSet> seen;
        // The loop body runs before the first step because the first shape counts too, and with
        // one factor it is the only one.
        Shape shape = bracket::first_shape(factors);
        do {
            ASSERT_EQ(triangulation_fault(shape), "");
            seen.insert(bracket::triangulation_of(shape).diagonals);
        } while (bracket::next_shape(shape));
        // A set drops repeats, so its size reaches the number of bracketings only if no two share
        // their diagonals.
        EXPECT_EQ(static_cast<std::int32_t>(seen.size()), bracket::bracketing_count(factors)) << factors;
    }
}

TEST(Triangulations, SampledBracketingsUpToTwentyFactorsAreTriangulations) {
    // Distinct too: shape_of takes each back to its own bracketing.
    std::mt19937 random(7);
    // Takes over where the exhaustive test stops. Ten factors have 4862 bracketings, twenty have
    // over 1.7 billion, so these sizes are sampled.
    for (int factors = 11; factors <= bracket::MAX_FACTORS; ++factors) {
        for (int k = 0; k < 300; ++k) {
            const Shape shape = bracket::unrank(factors, static_cast<std::int32_t>(random() % bracket::bracketing_count(factors)));
            ASSERT_EQ(triangulation_fault(shape), "");
        }
    }
}

TEST(Triangulations, TurningAndMirroringTwentyOneVerticesKeepsATriangulation) {
    const Shape shape = bracket::unrank(20, 123456789);
    const bracket::Triangulation t = bracket::triangulation_of(shape);
    bracket::Triangulation turned = t;
    // Every intermediate position is checked, not just the last, since a turn that loses a
    // diagonal could go unnoticed in a comparison made at the end alone.
    for (int turn = 0; turn < 21; ++turn) {
        turned = bracket::rotate_polygon(turned);
        EXPECT_EQ(triangulation_fault(bracket::shape_of(turned)), "") << turn;
    }
    EXPECT_EQ(turned, t) << "21 turns come back";
    // A reflection undoes itself.
    EXPECT_EQ(bracket::reflect_polygon(bracket::reflect_polygon(t)), t);
    EXPECT_EQ(triangulation_fault(bracket::shape_of(bracket::reflect_polygon(t))), "");
}

TEST(Flips, EveryRotationIsAFlipOfOneDiagonalAndTheCountsAreKnown) {
    // Indexed by the number of factors. A bracketing of k factors has k - 2 diagonals to flip and
    // each flip joins two bracketings, so five factors give 14 * 3 / 2 = 21.
    const std::int64_t known[] = {0, 0, 0, 1, 5, 21, 84, 330, 1287, 5005};
    for (int factors = 1; factors <= 9; ++factors) {
        std::int64_t flips = 0;
        Shape shape = bracket::first_shape(factors);
        do {
            const std::string lower = text_of(shape);
            const bracket::Triangulation before = bracket::triangulation_of(shape);
            // A shape has at most factors - 2 diagonals to flip, so MAX_FACTORS places are enough.
            bracket::ShapeRotation rotations[bracket::MAX_FACTORS];
            const int n = bracket::rotations_of(shape, rotations);
            for (int r = 0; r < n; ++r) {
                const bracket::ShapeRotation& rotation = rotations[r];
                EXPECT_EQ(bracket::rank_of(rotation.upper), rotation.upper_rank) << lower;
                // Strictly rising ranks fix the order of the list and also rule out naming one
                // neighbour twice.
                if (r > 0) {
                    EXPECT_LT(rotations[r - 1].upper_rank, rotation.upper_rank) << lower;
                }
                char upper[bracket::MAX_TEXT + 1];
                // The rotated text is made from the lower text alone and then compared with the
                // spelling of the upper shape and with the oracle's rotation at the same
                // character.
                bracket::spell_rotated(lower.c_str(), factors, rotation, upper);
                EXPECT_EQ(upper, text_of(rotation.upper)) << lower;
                // The oracle counts by level, one less than the number of factors.
                const oracle::Rotation by_text = oracle::rotate_group(lower.c_str(), factors - 1, rotation.text_at);
                ASSERT_TRUE(by_text.applies) << lower << " at " << rotation.text_at;
                EXPECT_EQ(std::string(by_text.result.characters), std::string(upper));
                // The same move seen on the polygon: taking out the removed diagonal must bring in
                // the added one and give the upper shape's triangulation.
                const bracket::Flip flip = bracket::flip_diagonal(before, rotation.removed);
                ASSERT_TRUE(flip.applies) << lower;
                EXPECT_EQ(flip.added, rotation.added) << lower;
                EXPECT_EQ(flip.result, bracket::triangulation_of(rotation.upper)) << lower;
            }
            // Rotations are listed only from their lower end, so the sum counts each flip once and
            // needs no halving.
            flips += n;
        } while (bracket::next_shape(shape));
        EXPECT_EQ(flips, known[factors]) << factors << " factors";
        EXPECT_EQ(bracket::flip_count(factors), known[factors]) << factors << " factors";
    }
}

TEST(SymmetryClasses, CountsAgreeWithTheKnownSequencesForThreeToThirteenVertices) {
    // Both rows start at three vertices. They part at the hexagon, 3 against 4, where two
    // triangulations are mirror images that no turn brings together.
    const std::int64_t both[] = {1, 1, 1, 3, 4, 12, 27, 82, 228, 733, 2282};
    const std::int64_t turns[] = {1, 1, 1, 4, 6, 19, 49, 150, 442, 1424, 4522};
    for (int vertices = 3; vertices <= 13; ++vertices) {
        const bracket::Symmetries kinds[] = {bracket::Symmetries::rotation_and_reflection, bracket::Symmetries::rotation};
        // The rows stand in the same order as kinds, since one index picks from both.
        const std::int64_t* expected[] = {both, turns};
        for (int kind = 0; kind < 2; ++kind) {
            std::int64_t representatives = 0, members = 0;
            Shape shape = bracket::first_shape(vertices - 1);
            do {
                const bracket::ClassMembership m = bracket::class_of(shape, kinds[kind]);
                // Only representatives add their size, so the sizes sum to the number of
                // bracketings when the classes neither overlap nor leave one out. The hexagon's
                // four classes under turns have 6, 3, 3 and 2 members, together 14.
                if (m.representative) {
                    ++representatives;
                    members += m.size;
                }
            } while (bracket::next_shape(shape));
            EXPECT_EQ(representatives, expected[kind][vertices - 3]) << vertices << " vertices, kind " << kind;
            EXPECT_EQ(bracket::class_count(vertices - 1, kinds[kind]), expected[kind][vertices - 3]) << vertices;
            EXPECT_EQ(members, bracket::bracketing_count(vertices - 1)) << "the classes share out every one";
        }
    }
}

TEST(SymmetryClasses, TheRepresentativeIsTheFirstMemberAndTheSizeItsClass) {
    // Against the chord-set key, on the nonagon: members share a key, the
    // representative is the first bracketing with its key, the size counts them.
    for (const bracket::Symmetries kind : {bracket::Symmetries::rotation, bracket::Symmetries::rotation_and_reflection}) {
        // keys, sizes and first run in parallel, one place for each class in the order the walk
        // meets them.
        std::vector<bracket::ChordSet> keys;
        std::vector<int> sizes, first;
        Shape shape = bracket::first_shape(8);
        int g = 0;
        std::vector<bracket::ClassMembership> memberships;
        do {
            const bracket::ChordSet key = oracle::class_key(bracket::triangulation_of(shape), kind);
            // Ending the search at keys.size() means a key not met before. The class is then
            // opened with the current position as its first member, and counted just below like
            // any other.
            std::size_t c = 0;
            while (c < keys.size() && keys[c] != key) ++c;
            if (c == keys.size()) {
                keys.push_back(key);
                sizes.push_back(0);
                first.push_back(g);
            }
            ++sizes[c];
            memberships.push_back(bracket::class_of(shape, kind));
            ++g;
        } while (bracket::next_shape(shape));
        // Classes are opened in walk order, so first is ascending and one index moving forward
        // finds every representative. The bound is tested first because members remain after the
        // last class has been passed.
        std::size_t next_class = 0;
        for (int member = 0; member < g; ++member) {
            const bool is_first = next_class < first.size() && first[next_class] == member;
            EXPECT_EQ(memberships[static_cast<std::size_t>(member)].representative, is_first) << member;
            if (is_first) {
                EXPECT_EQ(memberships[static_cast<std::size_t>(member)].size, sizes[next_class]) << member;
                ++next_class;
            }
        }
        // Falls short if some class's first member was never reached.
        EXPECT_EQ(next_class, keys.size());
    }
}

TEST(ParseShape, SaysWhereATextGoesWrong) {
    // Positions count characters from 1. An unclosed group is reported at its opening bracket: the
    // first text has four opening and three closing brackets, and the one left open is character
    // 1.
    struct Case {
        const char* text;
        int position;
        const char* problem;
    };
    const Case refused[] = {
        {"(x((xx)(xx))", 1, "unbalanced"},
        {"(x((xx)(xx))))", 14, "text after the whole product"},
        {"(xx))", 5, "text after the whole product"},
        {"x)", 2, "text after the whole product"},
        {")x", 1, "unbalanced"},
        {"(x)", 3, "a group of fewer than two operands"},
        {"(xxx)", 4, "a third operand in a group"},
        {"(x+x)", 3, "not a bracket or a letter"},
        {"", 1, "no factors"},
        {"()", 2, "a group of fewer than two operands"},
    };
    for (const Case& c : refused) {
        const bracket::ParsedShape parsed = bracket::parse_shape(c.text);
        EXPECT_FALSE(parsed.ok) << c.text;
        EXPECT_EQ(parsed.position, c.position) << c.text;
        // Compares the characters of the message, not the pointers.
        EXPECT_STREQ(parsed.problem, c.problem) << c.text;
    }
    // Twenty-one factors: the twentieth group, at character 39, is one too many.
    std::string too_long;
    for (int g = 0; g < 20; ++g) too_long += "(x";
    // The last letter and the twenty closing brackets make the text a well-formed product, so its
    // size is the only reason to refuse it.
    too_long += "x" + std::string(20, ')');
    const bracket::ParsedShape over = bracket::parse_shape(too_long.c_str());
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.position, 39);
    EXPECT_STREQ(over.problem, "more than 20 factors");

    const bracket::ParsedShape spaced = bracket::parse_shape(" ( a ( ( b c ) d ) ) ");
    ASSERT_TRUE(spaced.ok);
    // Spaces are skipped and any letter stands for a factor; the spelling writes each one as x.
    EXPECT_EQ(text_of(spaced.shape), "(x((xx)x))");
    EXPECT_EQ(bracket::rank_of(spaced.shape), 1);
    ASSERT_TRUE(bracket::parse_shape("x").ok);
    EXPECT_EQ(bracket::parse_shape("x").shape.factors, 1);
}

}  // namespace
