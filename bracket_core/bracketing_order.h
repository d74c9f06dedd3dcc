// Bracketings of any number of factors, one at a time, in one fixed order,
// without ever holding all of one size.
//
// A bracketing of f factors is a binary tree with f leaves and f - 1 groups.
// The order: by the size of the left operand first (a single factor first),
// then by the left operand's place among the bracketings of its size, then
// by the right one's; so the right-nested bracketing comes first and the
// left-nested one last. Written as its groups in preorder, each group by the
// number of factors in its left operand, that is the lexicographic order of
// these sequences: a group's left operand comes first
// in the preorder and its size fixes how many groups it has. The walk, rank
// and unrank below all work on that sequence.
#ifndef BRACKET_CORE_BRACKETING_ORDER_H
#define BRACKET_CORE_BRACKETING_ORDER_H

#include <cstdint>

namespace bracket {

constexpr int MAX_FACTORS = 20;

// A program's fixed size, refused when it is built if the core's fixed
// capacities cannot hold it: `constexpr int FACTORS = checked_factors<5>();`.
template <int Factors>
constexpr int checked_factors() {
    static_assert(Factors >= 1, "a bracketing has at least one factor");
    static_assert(Factors <= MAX_FACTORS, "more than 20 factors do not fit the core's fixed capacities");
    return Factors;
}
// Characters of a bracketing of f factors: f "x", f - 1 pairs of brackets.
constexpr int text_length(int factors) { return 3 * factors - 2; }
constexpr int MAX_TEXT = text_length(MAX_FACTORS);

// Catalan numbers C(0) .. C(MAX_FACTORS - 1); C(19) = 1,767,263,190 still
// fits an int32, so every rank does.
constexpr std::int64_t catalan(int k) {
    std::int64_t c = 1;
    for (int i = 0; i < k; ++i) c = c * 2 * (2 * i + 1) / (i + 2);
    return c;
}

// Bracketings of `factors` factors (1 to MAX_FACTORS).
constexpr std::int32_t bracketing_count(int factors) { return static_cast<std::int32_t>(catalan(factors - 1)); }

// The numbers the order is made of, worked out once: catalan[k], and
// before[s][l], the bracketings of s factors whose left operand has fewer
// than l factors (the rank of the first one whose left operand has l).
struct OrderTables {
    std::int64_t catalan[MAX_FACTORS];
    std::int64_t before[MAX_FACTORS + 1][MAX_FACTORS + 1];
};

constexpr OrderTables make_order_tables() {
    OrderTables tables{};
    for (int k = 0; k < MAX_FACTORS; ++k) tables.catalan[k] = catalan(k);
    for (int s = 2; s <= MAX_FACTORS; ++s) {
        std::int64_t sum = 0;
        for (int l = 1; l < s; ++l) {
            tables.before[s][l] = sum;
            sum += tables.catalan[l - 1] * tables.catalan[s - l - 1];
        }
    }
    return tables;
}

inline constexpr OrderTables ORDER = make_order_tables();

struct Shape {
    int factors;                   // 1 to MAX_FACTORS
    std::int8_t left[MAX_FACTORS];  // per group in preorder (factors - 1 of them): its left operand's factors
};

constexpr bool operator==(const Shape& a, const Shape& b) {
    if (a.factors != b.factors) return false;
    for (int k = 0; k + 1 < a.factors; ++k) {
        if (a.left[k] != b.left[k]) return false;
    }
    return true;
}
constexpr bool operator!=(const Shape& a, const Shape& b) { return !(a == b); }

// The first bracketing of the order, (x(x(...(xx)...))): every left operand a
// single factor.
Shape first_shape(int factors);

// Moves to the next bracketing of the order; false (and the shape as it was)
// after the last one.
bool next_shape(Shape& shape);

// Place in the order, from 0.
std::int32_t rank_of(const Shape& shape);

// The bracketing at `index` (0 <= index < bracketing_count(factors)).
Shape unrank(int factors, std::int32_t index);

// Factors of every group, in preorder: group 0 is the whole product.
void group_sizes(const Shape& shape, std::int8_t sizes[MAX_FACTORS]);

// Writes text_length(factors) characters of "(", ")" and "x", then a zero.
// Returns the number of characters (the zero not counted).
int spell(const Shape& shape, char* out);

// A bracketing read from text, as a user may type it. Blanks are ignored; any
// letter stands for a factor.
struct ParsedShape {
    bool ok;
    Shape shape;
    int position;         // 1-based character where the text goes wrong (0 when ok)
    const char* problem;  // what goes wrong there, e.g. "unbalanced"; nullptr when ok
};

ParsedShape parse_shape(const char* text);

}  // namespace bracket

#endif
