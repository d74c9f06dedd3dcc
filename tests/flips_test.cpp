// Back from triangulations to bracketings, the associativity rewrite as a
// diagonal flip, and the symmetries of the polygon, over whole table levels.
#include "bracket_core.h"
#include "core_oracles.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

using bracket::chord;
using bracket::Chord;
using bracket::Triangulation;

// Compile-time checks: the operations need nothing but constants.
constexpr Triangulation HEXAGON_FAN_FROM_0{5, bracket::chord_bit({0, 2}) | bracket::chord_bit({0, 3}) |
                                                  bracket::chord_bit({0, 4})};
// A level has level + 1 factors and level pairs of brackets, 3 * level + 1 characters: 13 at level
// 4, and 14 with the terminator. Level 3 below gives 11 in the same way.
static_assert(oracle::same_text(oracle::bracketing_of(HEXAGON_FAN_FROM_0).characters, "(x(x(x(xx))))", 14));
static_assert(oracle::same_text(oracle::rotate_group("(((xx)x)x)", 3, 0).result.characters, "((xx)(xx))", 11));
// At position 0 the text reads ((A B) C) with A = (xx) and B = C = x. The group (A B) covers
// factors 0 to 2 and is diagonal 1-4; the new group (B C) covers factors 2 and 3 and is diagonal
// 3-5, where 5 wraps to 0 in the pentagon.
static_assert(oracle::rotate_group("(((xx)x)x)", 3, 0).removed == Chord{1, 4});
static_assert(oracle::rotate_group("(((xx)x)x)", 3, 0).added == Chord{0, 3});
// The group at 0 opens with x, so there is no inner left group to move to the right.
static_assert(!oracle::rotate_group("(x(x(xx)))", 3, 0).applies);
// Diagonal 0-3 parts the triangles 0 2 3 and 0 3 4. Together they form the quadrilateral 0 2 3 4,
// whose other diagonal is 2-4.
static_assert(bracket::flip_diagonal(HEXAGON_FAN_FROM_0, {0, 3}).added == Chord{2, 4});

const oracle::BracketTable& table() {
    // The table starts zeroed, so counts[0] == 0 means that it has not been filled yet. The first
    // call builds it and later ones return the same object, which the tests share and must not
    // change.
    static oracle::BracketTable built{};
    if (built.counts[0] == 0) oracle::build_bracket_table<oracle::MAX_LAST_LEVEL>(built);
    return built;
}

std::string text_of(const char* characters, int level) {
    // The length comes from the level and not from a terminator, so the array must hold at least
    // that many characters.
    return std::string(characters, static_cast<std::size_t>(oracle::characters_of_level(level)));
}

std::string entry(int level, int g) { return text_of(table().entries[level][g], level); }

Triangulation triangulation(int level, int g) { return oracle::triangulation_of(table().entries[level][g], level); }

// Entry index by triangulation, for one level.
std::map<bracket::ChordSet, int> index_by_diagonals(int level) {
    // Two entries with the same diagonals would leave just the later index here. The lookups below
    // rely on the one-to-one match that the first test checks through the size of its set.
    std::map<bracket::ChordSet, int> index;
    for (int g = 0; g < table().counts[level]; ++g) index[triangulation(level, g).diagonals] = g;
    return index;
}

TEST(InverseOfTheReduction, GivesBackEveryBracketingOfLevelsZeroToSix) {
    for (int level = 0; level <= 6; ++level) {
        std::set<bracket::ChordSet> seen;
        for (int g = 0; g < table().counts[level]; ++g) {
            const Triangulation t = triangulation(level, g);
            EXPECT_EQ(t.factors, level + 1);
            // A polygon of level + 2 vertices is cut by level - 1 diagonals, 5 for the octagon of
            // level 6. Level 0 is set apart because the formula would give -1.
            EXPECT_EQ(bracket::count_chords(t.diagonals), level < 1 ? 0 : level - 1) << entry(level, g);
            const oracle::BracketingText back = oracle::bracketing_of(t);
            EXPECT_EQ(text_of(back.characters, level), entry(level, g)) << "level " << level << " entry " << g;
            EXPECT_EQ(back.characters[oracle::characters_of_level(level)], '\0');
            seen.insert(t.diagonals);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), table().counts[level]) << "level " << level;
    }
}

TEST(InverseOfTheReduction, AcceptsTheTrianglesAsTheReductionHandsThemOver) {
    // Level-6 entry 65 names 1 2 3; 4 5 6; 1 3 4; 4 6 7; 4 7 0; 1 4 0.
    const bracket::Triangle triangles[] = {{1, 2, 3}, {4, 5, 6}, {1, 3, 4}, {4, 6, 7}, {4, 7, 0}, {1, 4, 0}};
    // The triangles' edges mix sides with diagonals, and 0 may stand last as the vertex after 7.
    // Sides such as 1-2 and 7-0 must drop out, leaving the five diagonals 1-3, 4-6, 1-4, 4-7 and
    // 0-4.
    const Triangulation t = bracket::triangulation_of_triangles(triangles, 6, 7);
    EXPECT_EQ(t, triangulation(6, 65));
    EXPECT_EQ(text_of(oracle::bracketing_of(t).characters, 6), "(((xx)x)(((xx)x)x))");
}

TEST(RotationIsAFlip, OnEveryGroupOfLevelsFourToSix) {
    // At level 4, 14 entries with 3 diagonals each give 42 flips. Each is met from both of its
    // ends, which leaves 21 pairs.
    const int expected_rotations[] = {21, 84, 330};  // count * (level - 1) / 2: every flip once
    for (int level = 4; level <= 6; ++level) {
        const auto index = index_by_diagonals(level);
        std::set<std::pair<int, int>> rotations;  // (lower, upper) entry indices
        for (int g = 0; g < table().counts[level]; ++g) {
            const char* text = table().entries[level][g];
            const Triangulation before = triangulation(level, g);
            for (int at = 0; at < oracle::characters_of_level(level); ++at) {
                const oracle::Rotation r = oracle::rotate_group(text, level, at);
                // Reading text[at + 1] stays inside the text: the last character is a closing
                // bracket, so the first comparison already fails there.
                EXPECT_EQ(r.applies, text[at] == '(' && text[at + 1] == '(') << entry(level, g) << " at " << at;
                if (!r.applies) continue;
                const std::string what = entry(level, g) + " at " + std::to_string(at);
                const Triangulation after = oracle::triangulation_of(r.result.characters, level);
                ASSERT_EQ(index.count(after.diagonals), 1u) << what << " gives a bracketing not in the table";
                rotations.insert({g, index.at(after.diagonals)});

                EXPECT_TRUE(bracket::has_diagonal(before, r.removed)) << what;
                EXPECT_FALSE(bracket::has_diagonal(after, r.removed)) << what;
                EXPECT_TRUE(bracket::has_diagonal(after, r.added)) << what;
                EXPECT_FALSE(bracket::has_diagonal(before, r.added)) << what;
                // The symmetric difference holds one diagonal that went and one that came, so the
                // rest of the triangulation is untouched.
                EXPECT_EQ(bracket::count_chords(before.diagonals ^ after.diagonals), 2) << what;

                const bracket::Flip f = bracket::flip_diagonal(before, r.removed);
                ASSERT_TRUE(f.applies) << what;
                EXPECT_EQ(f.result, after) << what;
                EXPECT_EQ(f.added, r.added) << what;
            }
        }
        EXPECT_EQ(static_cast<int>(rotations.size()), expected_rotations[level - 4]) << "level " << level;

        // Conversely every flip of every diagonal is a rotation one way or the other.
        for (int g = 0; g < table().counts[level]; ++g) {
            const Triangulation t = triangulation(level, g);
            // The pairs include the polygon's sides and the chords not drawn, on which a flip must
            // not apply. A hexagon has 15 pairs, and 3 of them flip.
            for (int a = 0; a < level + 2; ++a) {
                for (int b = a + 1; b < level + 2; ++b) {
                    const bracket::Flip f = bracket::flip_diagonal(t, {a, b});
                    EXPECT_EQ(f.applies, bracket::has_diagonal(t, {a, b}));
                    if (!f.applies) continue;
                    ASSERT_EQ(index.count(f.result.diagonals), 1u);
                    const int other = index.at(f.result.diagonals);
                    // The set holds rotations in one direction only, from ((A B) C) to (A (B C)),
                    // while a flip may go either way, so both orders are looked up.
                    EXPECT_NE(rotations.count({g, other}) + rotations.count({other, g}), 0u)
                        << entry(level, g) << " flipped at " << a << "-" << b;
                    EXPECT_EQ(bracket::flip_diagonal(f.result, f.added).result, t) << "a flip undoes itself";
                }
            }
        }
    }
}

TEST(PolygonSymmetries, CarryTriangulationsToTriangulations) {
    // The fan from vertex 0 turns into the fan from vertex 1, and is its own mirror image.
    EXPECT_EQ(bracket::rotate_polygon(triangulation(4, 0)), triangulation(4, 13));
    // The mirror image of a fan is a fan from the image of its centre, so this holds only if the
    // reflection leaves vertex 0 in place.
    EXPECT_EQ(bracket::reflect_polygon(triangulation(4, 0)), triangulation(4, 0));
    for (int level = 4; level <= 6; ++level) {
        const auto index = index_by_diagonals(level);
        for (int g = 0; g < table().counts[level]; ++g) {
            const Triangulation t = triangulation(level, g);
            Triangulation turned = t;
            // Each turn in between must also land in the table, not just the last. After level + 2
            // turns, six for the hexagon, each vertex is back where it began.
            for (int turn = 1; turn <= level + 2; ++turn) {
                turned = bracket::rotate_polygon(turned);
                EXPECT_EQ(index.count(turned.diagonals), 1u) << entry(level, g) << " turned " << turn << " times";
            }
            EXPECT_EQ(turned, t) << "n turns are the identity";
            const Triangulation mirrored = bracket::reflect_polygon(t);
            EXPECT_EQ(index.count(mirrored.diagonals), 1u) << entry(level, g) << " mirrored";
            EXPECT_EQ(bracket::reflect_polygon(mirrored), t);
        }
    }
}

TEST(PolygonSymmetries, SortTheTriangulationsIntoTheirClasses) {
    struct Case {
        int level, triangulations, under_rotation, with_reflection;
    };
    // The 14 hexagon triangulations are 6 fans, 3 zigzags of one hand, 3 of the other and 2 inner
    // triangles: 4 classes under rotation. A reflection swaps the two kinds of zigzag, which
    // leaves 3.
    const Case cases[] = {{4, 14, 4, 3}, {5, 42, 6, 4}, {6, 132, 19, 12}};
    for (const Case& c : cases) {
        std::set<bracket::ChordSet> rotation_keys, symmetry_keys;
        for (int g = 0; g < table().counts[c.level]; ++g) {
            const Triangulation t = triangulation(c.level, g);
            const auto key = oracle::class_key(t, bracket::Symmetries::rotation);
            EXPECT_EQ(oracle::class_key(bracket::rotate_polygon(t), bracket::Symmetries::rotation), key);
            // The mirrored key is compared only with reflection allowed, because under rotation
            // alone a triangulation and its mirror image may fall into different classes.
            EXPECT_EQ(oracle::class_key(bracket::reflect_polygon(t), bracket::Symmetries::rotation_and_reflection),
                      oracle::class_key(t, bracket::Symmetries::rotation_and_reflection));
            rotation_keys.insert(key);
            symmetry_keys.insert(oracle::class_key(t, bracket::Symmetries::rotation_and_reflection));
        }
        EXPECT_EQ(table().counts[c.level], c.triangulations);
        EXPECT_EQ(static_cast<int>(rotation_keys.size()), c.under_rotation) << "level " << c.level;
        EXPECT_EQ(static_cast<int>(symmetry_keys.size()), c.with_reflection) << "level " << c.level;
    }
}

}  // namespace
