// The order that associativity's one direction makes: a bracketing is below
// another when rewrites ((A B) C) -> (A (B C)) lead from it to the other
// (Tamari's lattice: the left-nested bracketing at the bottom, the
// right-nested one at the top).
//
// It is read off one number per product: number the products in order (left
// operand, the product, right operand) and give each the number of products
// in its right operand. A rewrite ((A B) C) -> (A (B C)) raises the count of
// the product that was (A B) by C's products and one, and changes no other
// (the product after B keeps C), so a bracketing lies below another
// exactly when each of its counts is at most the other's (Huang and Tamari);
// the meet of two is the bracketing of their counts' least values, and the
// join the mirror image of the meet of the mirror images, since the mirror
// turns the order upside down.
#ifndef BRACKET_CORE_TAMARI_ORDER_H
#define BRACKET_CORE_TAMARI_ORDER_H

#include "bracketing_order.h"

#include <cstdint>

namespace bracket {

// The counts of a bracketing of f factors: f - 1 of them, product k (in
// order, from 0) having at most f - 2 - k.
struct RightCounts {
    int products;
    std::int8_t count[MAX_FACTORS];
};

RightCounts right_counts(const Shape& shape);
// The bracketing of counts that some bracketing has (as right_counts gives
// them, or the least values of two such).
Shape shape_of_right_counts(const RightCounts& counts);

enum class TamariRelation { below, above, equal, incomparable };

// Of two bracketings of the same size.
TamariRelation compare_tamari(const Shape& a, const Shape& b);

// The greatest bracketing below both and the least above both.
Shape tamari_meet(const Shape& a, const Shape& b);
Shape tamari_join(const Shape& a, const Shape& b);

// Every operand's operands swapped: (A B) becomes (B' A').
Shape mirror(const Shape& shape);

// The pairs a <= b among the bracketings of `factors` factors, counted one
// by one: 1 to INTERVALS_MOST_FACTORS, else -1.
constexpr int INTERVALS_MOST_FACTORS = 10;
std::int64_t count_tamari_intervals(int factors);

}  // namespace bracket

#endif
