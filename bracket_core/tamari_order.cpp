#include "tamari_order.h"

namespace bracket {

namespace {

// Fills the counts of the subtree at preorder place `at` whose products are
// numbered in order from `first`; returns the number of its products.
int count_subtree(const Shape& shape, int size, int first, int& at, RightCounts& counts) {
    if (size == 1) return 0;
    const int left = shape.left[at++];
    const int left_products = count_subtree(shape, left, first, at, counts);
    const int self = first + left_products;
    const int right_products = count_subtree(shape, size - left, self + 1, at, counts);
    counts.count[self] = static_cast<std::int8_t>(right_products);
    return left_products + 1 + right_products;
}

// The groups of the products numbered lo .. hi in order; returns the
// operand's factors. Its root is the first product whose right operand
// reaches hi.
int build_subtree(const RightCounts& counts, int lo, int hi, Shape& shape, int& at) {
    if (lo > hi) return 1;
    int root = lo;
    while (root < hi && root + counts.count[root] != hi) ++root;
    const int p = at++;
    const int left = build_subtree(counts, lo, root - 1, shape, at);
    const int right = build_subtree(counts, root + 1, hi, shape, at);
    shape.left[p] = static_cast<std::int8_t>(left);
    return left + right;
}

// Writes the mirror image's groups in preorder: a group (A B) becomes
// (B' A'), so its left operand is B's mirror, visited first.
void mirror_groups(const Shape& shape, int size, int at, const int* subtree_at, Shape& out, int& out_at) {
    if (size == 1) return;
    const int left = shape.left[at];
    const int right = size - left;
    out.left[out_at++] = static_cast<std::int8_t>(right);
    // B's groups start after A's, A's just after this group's.
    mirror_groups(shape, right, subtree_at[at], subtree_at, out, out_at);
    mirror_groups(shape, left, at + 1, subtree_at, out, out_at);
}

// Where each group's right operand's groups begin in the preorder.
int right_starts(const Shape& shape, int size, int& at, int* subtree_at) {
    if (size == 1) return 0;
    const int p = at++;
    const int left = shape.left[p];
    const int left_groups = right_starts(shape, left, at, subtree_at);
    subtree_at[p] = p + 1 + left_groups;
    const int right_groups = right_starts(shape, size - left, at, subtree_at);
    return 1 + left_groups + right_groups;
}

}  // namespace

RightCounts right_counts(const Shape& shape) {
    RightCounts counts{};
    counts.products = shape.factors - 1;
    int at = 0;
    count_subtree(shape, shape.factors, 0, at, counts);
    return counts;
}

Shape shape_of_right_counts(const RightCounts& counts) {
    Shape shape{};
    int at = 0;
    shape.factors = build_subtree(counts, 0, counts.products - 1, shape, at);
    return shape;
}

TamariRelation compare_tamari(const Shape& a, const Shape& b) {
    const RightCounts ca = right_counts(a), cb = right_counts(b);
    bool some_less = false, some_more = false;
    for (int k = 0; k < ca.products; ++k) {
        some_less = some_less || ca.count[k] < cb.count[k];
        some_more = some_more || ca.count[k] > cb.count[k];
    }
    if (some_less && some_more) return TamariRelation::incomparable;
    if (some_less) return TamariRelation::below;
    if (some_more) return TamariRelation::above;
    return TamariRelation::equal;
}

Shape tamari_meet(const Shape& a, const Shape& b) {
    const RightCounts ca = right_counts(a), cb = right_counts(b);
    RightCounts least = ca;
    for (int k = 0; k < ca.products; ++k) {
        if (cb.count[k] < least.count[k]) least.count[k] = cb.count[k];
    }
    return shape_of_right_counts(least);
}

Shape tamari_join(const Shape& a, const Shape& b) { return mirror(tamari_meet(mirror(a), mirror(b))); }

Shape mirror(const Shape& shape) {
    int subtree_at[MAX_FACTORS] = {};
    int at = 0;
    right_starts(shape, shape.factors, at, subtree_at);
    Shape out{};
    out.factors = shape.factors;
    int out_at = 0;
    mirror_groups(shape, shape.factors, 0, subtree_at, out, out_at);
    return out;
}

std::int64_t count_tamari_intervals(int factors) {
    if (factors < 1 || factors > INTERVALS_MOST_FACTORS) return -1;
    // The counts of every bracketing, kept for the pairs: 4,862 of nine at
    // ten factors.
    static std::int8_t table[catalan(INTERVALS_MOST_FACTORS - 1)][MAX_FACTORS];
    const std::int32_t count = bracketing_count(factors);
    const int products = factors - 1;
    Shape shape = first_shape(factors);
    for (std::int32_t g = 0; g < count; ++g, next_shape(shape)) {
        const RightCounts c = right_counts(shape);
        for (int k = 0; k < products; ++k) table[g][k] = c.count[k];
    }
    std::int64_t pairs = 0;
    for (std::int32_t a = 0; a < count; ++a) {
        for (std::int32_t b = 0; b < count; ++b) {
            int k = 0;
            while (k < products && table[a][k] <= table[b][k]) ++k;
            pairs += k == products ? 1 : 0;
        }
    }
    return pairs;
}

}  // namespace bracket
