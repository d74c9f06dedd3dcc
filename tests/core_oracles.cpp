#include "core_oracles.h"

#include <cmath>
#include <cstring>

namespace oracle {

namespace detail {


void set_level_zero(BracketTable& table) {
    table.entries[0][0][0] = 'x';
    table.counts[0] = 1;
}

// Entries of a level are ordered by the level of the left operand (a single
// "x" first), then by the left operand's index, then by the right operand's.
// Reads only the levels below `level`.
void build_level(BracketTable& table, int level) {
    const int last = characters_of_level(level) - 1;
    int n = 0;
    for (int i = 0; i < level; ++i) {
        const int r = level - 1 - i;
        const int left_chars = characters_of_level(i);
        const int right_chars = characters_of_level(r);
        for (int a = 0; a < table.counts[i]; ++a) {
            for (int b = 0; b < table.counts[r]; ++b) {
                char* out = table.entries[level][n];
                out[0] = '(';
                std::memcpy(out + 1, table.entries[i][a], static_cast<std::size_t>(left_chars));
                std::memcpy(out + 1 + left_chars, table.entries[r][b], static_cast<std::size_t>(right_chars));
                out[last] = ')';
                ++n;
            }
        }
        table.counts[level] = n;
    }
}

}  // namespace detail


TokenList tokenize(const char* bracketing, int count) {
    TokenList list{};
    std::int32_t factor = 1;
    for (int i = 0; i < count; ++i) {
        switch (bracketing[i]) {
        case '(':
            list.tokens[i] = TOKEN_OPEN;
            break;
        case ')':
            list.tokens[i] = TOKEN_CLOSE;
            break;
        default:
            list.tokens[i] = factor++;
            break;
        }
        list.digits[i] = 1;
    }
    list.length = count;
    return list;
}

int leading_digit(int value) {
    while (value / 10 != 0) {
        value /= 10;
    }
    return value;
}

namespace {

// 10^k for k = 0..22, the powers of ten that a double holds exactly, as
// std::pow gives them; a page of the atlas asks for 882 of them.
constexpr double POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int EXACT_POWERS = static_cast<int>(sizeof POWERS_OF_TEN / sizeof POWERS_OF_TEN[0]);

double power_of_ten(std::int32_t k) { return k >= 0 && k < EXACT_POWERS ? POWERS_OF_TEN[k] : std::pow(10.0, k); }

}  // namespace

// The scale goes through single precision on purpose: every operand the table
// can produce has at most 7 digits, below 2^24, so each step is exact and the
// result is the plain decimal concatenation.
std::int32_t concatenate_operands(std::int32_t a, std::int32_t b, std::int32_t b_digits) {
    const float left = static_cast<float>(a);
    const float scale = static_cast<float>(power_of_ten(b_digits));
    return static_cast<std::int32_t>(static_cast<double>(left) * static_cast<double>(scale) + b);
}

Triangle triangle_of_group(std::int32_t a, std::int32_t b, int vertex_count) {
    return Triangle{leading_digit(a), leading_digit(b), ((b % 10) + 1) % vertex_count};
}

void replace_group(TokenList& list, int at) {
    list.tokens[at] = concatenate_operands(list.tokens[at + 1], list.tokens[at + 2], list.digits[at + 2]);
    list.digits[at] = list.digits[at + 1] + list.digits[at + 2];
    for (int k = at + 4; k < list.length; ++k) {
        list.tokens[k - 3] = list.tokens[k];
        list.digits[k - 3] = list.digits[k];
    }
    list.length -= 3;
}


Triangulation triangulation_of(const char* bracketing, int level) {
    Triangle triangles[bracket::MAX_FACTORS];
    int count = 0;
    TokenList list = tokenize(bracketing, characters_of_level(level));
    reduce_all(
        list, level + 2, [&](const Triangle& t) { triangles[count++] = t; }, NoNotification{});
    return bracket::triangulation_of_triangles(triangles, count, level + 1);
}

}  // namespace oracle
