// The other Catalan families: the worked examples, each family held to a
// second way of making it from the bracketing's text, every value read back
// to its bracketing and no two bracketings sharing one, and the readers'
// answers to values that are no object of their family.
#include "bracket_core.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using bracket::Family;

constexpr Family ALL[] = {Family::bracketing, Family::diagonals,  Family::binary_tree, Family::dyck_path,
                          Family::matching,   Family::permutation, Family::plane_tree};

std::string value_of(const bracket::Shape& shape, Family family) {
    char out[bracket::FAMILY_TEXT];
    const int length = bracket::write_family(shape, family, out);
    EXPECT_EQ(static_cast<std::size_t>(length), std::string(out).size());
    return out;
}

bracket::Shape shape_of_text(const char* text) {
    const bracket::ParsedShape parsed = bracket::parse_shape(text);
    EXPECT_TRUE(parsed.ok) << text;
    return parsed.shape;
}

std::string spelt(const bracket::Shape& shape) {
    char text[bracket::MAX_TEXT + 1];
    bracket::spell(shape, text);
    return text;
}

TEST(Families, TheWorkedExamples) {
    struct Case {
        const char* bracketing;
        const char* values[7];  // in the order of ALL, the bracketing first
    };
    const Case cases[] = {
        {"((xx)x)", {"((xx)x)", "1-3", "[[.,.],.]", "UUDD", "1-4 2-3", "2 1", "((()))"}},
        {"(x(xx))", {"(x(xx))", "0-2", "[.,[.,.]]", "UDUD", "1-2 3-4", "1 2", "(()())"}},
        {"x", {"x", "", ".", "", "", "", "()"}},
        {"(xx)", {"(xx)", "", "[.,.]", "UD", "1-2", "1", "(())"}},
        // Entry 2 of five factors, worked by hand: the groups are the whole,
        // ((xx)(xx)) over factors 2 to 5, and (xx) over 2, 3 and over 4, 5;
        // in order they are the products 1, 3, 2, 4.
        {"(x((xx)(xx)))", {"(x((xx)(xx)))", "0-2 0-4 2-4", "[.,[[.,.],[.,.]]]", "UDUUDDUD", "1-2 3-6 4-5 7-8",
                           "1 3 2 4", "(()(())())"}},
    };
    for (const Case& c : cases) {
        const bracket::Shape shape = shape_of_text(c.bracketing);
        for (int f = 0; f < 7; ++f) {
            EXPECT_EQ(value_of(shape, ALL[f]), c.values[f]) << c.bracketing << " as " << bracket::family_name(ALL[f]);
        }
    }
}

// The same values made another way, straight from the text: the path reads
// "(" as U and a factor as D and drops the last factor; the binary tree is
// the text with each factor a "." and each group's operands apart by a comma.
std::string path_from_text(const std::string& text) {
    std::string path;
    for (char c : text) {
        if (c == '(') path += 'U';
        if (c == 'x') path += 'D';
    }
    path.pop_back();
    return path;
}

std::string binary_tree_from_text(const std::string& text, std::size_t& at) {
    if (text[at] == 'x') {
        ++at;
        return ".";
    }
    ++at;  // "("
    const std::string left = binary_tree_from_text(text, at);
    const std::string right = binary_tree_from_text(text, at);
    ++at;  // ")"
    return "[" + left + "," + right + "]";
}

TEST(Families, EachFamilyAgreesWithASecondWayOfMakingIt) {
    for (int factors = 1; factors <= 9; ++factors) {
        bracket::Shape shape = bracket::first_shape(factors);
        do {
            const std::string text = spelt(shape);
            ASSERT_EQ(value_of(shape, Family::dyck_path), path_from_text(text)) << text;
            std::size_t at = 0;
            ASSERT_EQ(value_of(shape, Family::binary_tree), binary_tree_from_text(text, at)) << text;
            // The plane tree is the path's steps as brackets under a root.
            std::string tree = "(";
            for (char step : value_of(shape, Family::dyck_path)) tree += step == 'U' ? '(' : ')';
            ASSERT_EQ(value_of(shape, Family::plane_tree), tree + ")") << text;
        } while (bracket::next_shape(shape));
    }
}

TEST(Families, EveryValueReadsBackToItsBracketingAndNoTwoShareOne) {
    const long catalan[] = {1, 1, 2, 5, 14, 42, 132, 429, 1430, 4862};
    for (int factors = 1; factors <= 10; ++factors) {
        std::set<std::string> seen[7];
        bracket::Shape shape = bracket::first_shape(factors);
        do {
            for (int f = 0; f < 7; ++f) {
                // One factor and two have the same empty list of diagonals:
                // it reads as the triangle.
                if (ALL[f] == Family::diagonals && factors == 1) continue;
                const std::string value = value_of(shape, ALL[f]);
                seen[f].insert(value);
                const bracket::FamilyReading back = bracket::read_family(ALL[f], value.c_str());
                ASSERT_TRUE(back.ok) << bracket::family_name(ALL[f]) << " '" << value << "': " << back.problem;
                ASSERT_EQ(back.shape, shape) << bracket::family_name(ALL[f]) << " '" << value << "' of " << spelt(shape);
            }
        } while (bracket::next_shape(shape));
        for (int f = 0; f < 7; ++f) {
            if (ALL[f] == Family::diagonals && factors == 1) continue;
            EXPECT_EQ(static_cast<long>(seen[f].size()), catalan[factors - 1])
                << bracket::family_name(ALL[f]) << " at " << factors << " factors";
        }
    }
    // Twenty factors, the largest size, both ways.
    const bracket::Shape big = bracket::unrank(20, 987654321);
    for (Family family : ALL) {
        const bracket::FamilyReading back = bracket::read_family(family, value_of(big, family).c_str());
        ASSERT_TRUE(back.ok) << bracket::family_name(family) << ": " << back.problem;
        EXPECT_EQ(back.shape, big) << bracket::family_name(family);
    }
}

TEST(Families, ValuesThatAreNoObjectOfTheirFamilyAreRefusedSayingWhereAndWhy) {
    struct Case {
        Family family;
        const char* text;
        int position;
        const char* problem;
    };
    const Case cases[] = {
        {Family::dyck_path, "UDDU", 3, "the path goes below its start at step 3"},
        {Family::dyck_path, "UUD", 4, "unequal numbers of U and D: 2 U, 1 D"},
        {Family::dyck_path, "UXD", 2, "not a step U or D"},
        {Family::permutation, "2 3 1", 1, "the pattern 2 3 1 at places 1, 2 and 3"},
        {Family::permutation, "3 1 4 2", 1, "the pattern 2 3 1 at places 1, 3 and 4"},
        {Family::permutation, "1 3", 3, "not a permutation of 1..2: 3"},
        {Family::permutation, "1 1", 3, "not a permutation of 1..2: 1 twice"},
        {Family::permutation, "1,2", 2, "a blank expected between the parts"},
        {Family::matching, "1-3 2-4", 5, "pairs 1-3 and 2-4 cross"},
        {Family::matching, "1-2 2-3", 5, "2 is in two pairs"},
        {Family::matching, "1-5", 3, "5 is not a point of 1..2"},
        {Family::matching, "2-1", 1, "pair 2-1: the smaller point first"},
        {Family::matching, "1 2", 2, "a - expected inside the pair"},
        {Family::binary_tree, "[.,.", 5, "a ] expected"},
        {Family::binary_tree, "[..]", 3, "a comma expected"},
        {Family::binary_tree, "[.,.]x", 6, "text after the whole tree"},
        {Family::binary_tree, "x", 1, "not . or ["},
        {Family::plane_tree, "(()", 4, "unbalanced"},
        {Family::plane_tree, "()()", 3, "text after the root's last bracket"},
        {Family::plane_tree, "", 1, "no root"},
        {Family::diagonals, "0-2 1-3", 5, "diagonals 0-2 and 1-3 cross"},
        {Family::diagonals, "1-2", 1, "1-2 is a side of the polygon, not a diagonal"},
        {Family::diagonals, "0-5", 1, "too few diagonals for vertex 5: 1 of them make a polygon of 4 vertices"},
        {Family::diagonals, "2-0", 1, "diagonal 2-0: the smaller vertex first"},
        {Family::bracketing, "(xx", 1, "unbalanced"},
    };
    for (const Case& c : cases) {
        const bracket::FamilyReading r = bracket::read_family(c.family, c.text);
        EXPECT_FALSE(r.ok) << bracket::family_name(c.family) << " '" << c.text << "'";
        EXPECT_EQ(r.position, c.position) << bracket::family_name(c.family) << " '" << c.text << "'";
        EXPECT_STREQ(r.problem, c.problem) << bracket::family_name(c.family) << " '" << c.text << "'";
    }
    std::string twenty_one(20, 'U');
    twenty_one += std::string(20, 'D');
    EXPECT_FALSE(bracket::read_family(Family::dyck_path, twenty_one.c_str()).ok) << "twenty-one factors";
    Family family{};
    EXPECT_TRUE(bracket::family_of_name("dyck_path", family));
    EXPECT_EQ(family, Family::dyck_path);
    EXPECT_FALSE(bracket::family_of_name("dyck", family));
}

}  // namespace
