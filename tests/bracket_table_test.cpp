// The fixed table of the first core, kept as the tests' reference: its own
// properties, and the walk of the order against its levels.
#include "core_oracles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using oracle::BracketTable;

// Checks a table of bracketings grouped by level, where level n holds the ways to bracket n + 1
// factors. Tests that need levels up to six read one shared table, built on its first use; the
// last two also build their own, to watch the notifications and to compare memory. Rows and shapes
// are turned into strings first, so the table and the ranks given to unrank are held to the same
// literal text.
std::string entry(const BracketTable& table, int level, int index) {
    return std::string(table.entries[level][index], static_cast<std::size_t>(oracle::characters_of_level(level)));
}

std::string spelt(const bracket::Shape& shape) {
    // The length is what spell returns, so the string does not rely on a closing zero in the
    // buffer.
    char text[bracket::MAX_TEXT + 1];
    return std::string(text, static_cast<std::size_t>(bracket::spell(shape, text)));
}

const BracketTable& level_six_table() {
    // The table starts zeroed and is handed out as a const reference, so the tests can share it
    // without changing each other's rows.
    static BracketTable table{};
    static bool built = false;
    if (!built) {
        oracle::build_bracket_table<6>(table);
        built = true;
    }
    return table;
}

TEST(BracketTable, CountsAreCatalanNumbersAndUnbuiltLevelsStayEmpty) {
    const BracketTable& table = level_six_table();
    // A level's count sums left count times right count over the splits of its outer pair: level 4
    // is 1*5 + 1*2 + 2*1 + 5*1 = 14. The loop indexes this list by level, so it needs an entry for
    // each of TABLE_LEVELS.
    const int expected[] = {1, 1, 2, 5, 14, 42, 132, 0, 0, 0};
    for (int level = 0; level < oracle::TABLE_LEVELS; ++level) {
        EXPECT_EQ(table.counts[level], expected[level]) << "level " << level;
    }
}

TEST(BracketTable, EveryEntryIsWellFormedZeroPaddedAndUnique) {
    const BracketTable& table = level_six_table();
    for (int level = 0; level <= 6; ++level) {
        const int length = oracle::characters_of_level(level);
        std::set<std::string> seen;
        for (int i = 0; i < table.counts[level]; ++i) {
            const char* row = table.entries[level][i];
            int opens = 0, closes = 0, factors = 0, depth = 0;
            for (int c = 0; c < length; ++c) {
                switch (row[c]) {
                case '(': ++opens; ++depth; break;
                // Equal totals alone would accept ")x(x", so the depth must not drop below zero on
                // the way.
                case ')': ++closes; --depth; ASSERT_GE(depth, 0); break;
                case 'x': ++factors; break;
                default: FAIL() << "level " << level << " entry " << i << " has " << int(row[c]);
                }
            }
            // Each character fell into one of the three totals, so these also pin the length to 3
            // * level + 1, which is 10 at level 3.
            EXPECT_EQ(opens, level);
            EXPECT_EQ(closes, level);
            EXPECT_EQ(factors, level + 1);
            if (level > 0) {
                EXPECT_EQ(row[0], '(');
                EXPECT_EQ(row[length - 1], ')');
            }
            // The padding matters beyond looks: the last test compares whole levels with memcmp,
            // where a stray byte after a row would count as a difference.
            for (int c = length; c < oracle::ENTRY_STRIDE; ++c) {
                ASSERT_EQ(row[c], '\0') << "level " << level << " entry " << i << " char " << c;
            }
            EXPECT_TRUE(seen.insert(entry(table, level, i)).second) << "duplicate at level " << level;
        }
    }
}

TEST(BracketTable, LevelsKeepTheirOrder) {
    const BracketTable& table = level_six_table();
    // The left part of the outer pair grows down the list: at level 3 it has one factor in rows 0
    // and 1, two in row 2 and three in rows 3 and 4.
    const std::vector<std::string> level3 = {"(x(x(xx)))", "(x((xx)x))", "((xx)(xx))", "((x(xx))x)", "(((xx)x)x)"};
    const std::vector<std::string> level4 = {
        "(x(x(x(xx))))", "(x(x((xx)x)))", "(x((xx)(xx)))", "(x((x(xx))x))", "(x(((xx)x)x))",
        "((xx)(x(xx)))", "((xx)((xx)x))", "((x(xx))(xx))", "(((xx)x)(xx))", "((x(x(xx)))x)",
        "((x((xx)x))x)", "(((xx)(xx))x)", "(((x(xx))x)x)", "((((xx)x)x)x)"};
    EXPECT_EQ(entry(table, 0, 0), "x");
    EXPECT_EQ(entry(table, 1, 0), "(xx)");
    EXPECT_EQ(entry(table, 2, 0), "(x(xx))");
    EXPECT_EQ(entry(table, 2, 1), "((xx)x)");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(entry(table, 3, i), level3[static_cast<std::size_t>(i)]) << i;
    for (int i = 0; i < 14; ++i) EXPECT_EQ(entry(table, 4, i), level4[static_cast<std::size_t>(i)]) << i;

    struct Named { int level, index; const char* text; };
    // Row 65 of level 6 ends a group: 42 rows have one factor on the left, 14 have two, and the
    // 2*5 with three take rows 56 to 65.
    const Named named[] = {
        {5, 0, "(x(x(x(x(xx)))))"}, {5, 1, "(x(x(x((xx)x))))"}, {5, 2, "(x(x((xx)(xx))))"},
        {5, 39, "((((xx)(xx))x)x)"}, {5, 40, "((((x(xx))x)x)x)"}, {5, 41, "(((((xx)x)x)x)x)"},
        {6, 0, "(x(x(x(x(x(xx))))))"}, {6, 1, "(x(x(x(x((xx)x)))))"}, {6, 2, "(x(x(x((xx)(xx)))))"},
        {6, 65, "(((xx)x)(((xx)x)x))"}, {6, 129, "(((((xx)(xx))x)x)x)"},
        {6, 130, "(((((x(xx))x)x)x)x)"}, {6, 131, "((((((xx)x)x)x)x)x)"},
    };
    for (const Named& n : named) {
        EXPECT_EQ(entry(table, n.level, n.index), n.text) << "level " << n.level << " index " << n.index;
        // A level is one less than its number of factors, hence the + 1 for unrank.
        EXPECT_EQ(spelt(bracket::unrank(n.level + 1, n.index)), n.text) << "level " << n.level << " index " << n.index;
    }
    // The programs walk the order rather than hold a table: the same rows.
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(spelt(bracket::unrank(5, i)), level4[static_cast<std::size_t>(i)]) << i;
    }
}

TEST(BracketTable, LevelZeroAloneAndNotificationsInOrder) {
    BracketTable table{};
    std::vector<std::pair<int, int>> calls;  // level, count of that level when notified
    // The callback reads the count while the build is still running, so each recorded pair shows
    // how far the table had got.
    oracle::build_bracket_table<0>(table, [&](int level) { calls.emplace_back(level, table.counts[level]); });
    EXPECT_EQ(entry(table, 0, 0), "x");
    EXPECT_EQ(table.counts[0], 1);
    EXPECT_EQ(table.counts[1], 0);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 1}}));

    BracketTable deeper{};
    calls.clear();
    // Each level is complete, and the next one not yet begun, when it is announced.
    oracle::build_bracket_table<4>(deeper, [&](int level) {
        calls.emplace_back(level, deeper.counts[level]);
        EXPECT_EQ(deeper.counts[level + 1], 0) << "level " << level + 1 << " started early";
    });
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 2}, {3, 5}, {4, 14}}));
}

TEST(BracketTable, BuildingDeeperLeavesLowerLevelsAsTheyWere) {
    BracketTable shallow{};
    oracle::build_bracket_table<5>(shallow);
    const BracketTable& deep = level_six_table();
    for (int level = 0; level <= 5; ++level) {
        EXPECT_EQ(shallow.counts[level], deep.counts[level]);
        EXPECT_EQ(std::memcmp(shallow.entries[level], deep.entries[level], sizeof shallow.entries[level]), 0)
            << "level " << level;
    }
}

}  // namespace
