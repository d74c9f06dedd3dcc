#include "flip_graph.h"

#include <cstring>

namespace bracket {

namespace {

// What the rotations of one bracketing need of each group, by preorder
// position.
struct GroupFacts {
    std::int8_t size[MAX_FACTORS];
    std::int8_t first[MAX_FACTORS];  // factor
    std::int8_t text_at[MAX_FACTORS];
    std::int64_t rank[MAX_FACTORS];  // of the group among bracketings of its size
    // The whole bracketing's rank is offset + scale * rank of the group, the
    // rest staying as it is: ranks compose as
    // before[s][l] + rank(left) * C(s - l - 1) + rank(right).
    std::int64_t scale[MAX_FACTORS];
    std::int64_t offset[MAX_FACTORS];
};

// Fills the facts of the subtree at preorder position `at` and returns its
// rank; `scale` is what its rank is worth in the whole.
std::int64_t survey(const Shape& shape, int first, int size, int text_at, std::int64_t scale, int& at,
                    GroupFacts& facts) {
    if (size == 1) return 0;
    const int p = at++;
    const int l = shape.left[p];
    facts.size[p] = static_cast<std::int8_t>(size);
    facts.first[p] = static_cast<std::int8_t>(first);
    facts.text_at[p] = static_cast<std::int8_t>(text_at);
    facts.scale[p] = scale;
    const std::int64_t right_count = ORDER.catalan[size - l - 1];
    const std::int64_t left_rank = survey(shape, first, l, text_at + 1, scale * right_count, at, facts);
    const std::int64_t right_rank =
        survey(shape, first + l, size - l, text_at + 1 + text_length(l), scale, at, facts);
    facts.rank[p] = ORDER.before[size][l] + left_rank * right_count + right_rank;
    return facts.rank[p];
}

}  // namespace

// The group X at preorder position p has the group Y = (A B) as its left
// operand at p + 1. In the preorder, X Y A.. B.. C.. becomes X' A.. Z B.. C..
// with X' taking A's size and the new Z = (B C) taking B's: Y's entry moves
// to p, A's groups one place left, and Z goes in after them. Only X's subtree
// changes, so the new rank follows from its new rank alone.
int rotations_of(const Shape& shape, ShapeRotation (&rotations)[MAX_FACTORS]) {
    GroupFacts facts;
    int at = 0;
    const std::int64_t total = survey(shape, 1, shape.factors, 0, 1, at, facts);
    const int vertex_count = shape.factors + 1;
    int count = 0;
    for (int p = 0; p + 1 < shape.factors; ++p) {
        const int l = shape.left[p];
        if (l < 2) continue;
        const int a = shape.left[p + 1];
        const int b = l - a;
        const int c = facts.size[p] - l;
        ShapeRotation& r = rotations[count];
        r.upper = shape;
        r.upper.left[p] = static_cast<std::int8_t>(a);
        for (int q = p + 1; q < p + a; ++q) r.upper.left[q] = shape.left[q + 1];
        r.upper.left[p + a] = static_cast<std::int8_t>(b);

        // Ranks of A, B and C: A's groups start at p + 2, B's after them, C's
        // after B's; a single factor has rank 0.
        const std::int64_t rank_a = a > 1 ? facts.rank[p + 2] : 0;
        const std::int64_t rank_b = b > 1 ? facts.rank[p + 1 + a] : 0;
        const std::int64_t rank_c = c > 1 ? facts.rank[p + a + b] : 0;
        const std::int64_t rank_z = ORDER.before[b + c][b] + rank_b * ORDER.catalan[c - 1] + rank_c;
        const std::int64_t rank_x = ORDER.before[a + b + c][a] + rank_a * ORDER.catalan[b + c - 1] + rank_z;
        const std::int64_t offset = total - facts.scale[p] * facts.rank[p];
        r.upper_rank = static_cast<std::int32_t>(offset + facts.scale[p] * rank_x);

        const int i = facts.first[p];
        const int m = i + a;
        const int k = m + b;
        const int j = i + facts.size[p] - 1;
        r.removed = chord(i, k);
        r.added = chord(m, (j + 1) % vertex_count);
        r.text_at = facts.text_at[p];
        r.a = a;
        r.b = b;
        r.c = c;
        // Kept in order of the upper's rank as they come.
        for (int q = count; q > 0 && rotations[q - 1].upper_rank > rotations[q].upper_rank; --q) {
            const ShapeRotation moving = rotations[q];
            rotations[q] = rotations[q - 1];
            rotations[q - 1] = moving;
        }
        ++count;
    }
    return count;
}

// "((A B) C)" becomes "(A (B C))" in the same characters.
void spell_rotated(const char* lower, int factors, const ShapeRotation& r, char* out) {
    const int length = text_length(factors);
    const int la = text_length(r.a), lb = text_length(r.b), lc = text_length(r.c);
    const int at = r.text_at;
    const char* a = lower + at + 2;
    const char* b = a + la;
    const char* c = b + lb + 1;
    const int end = at + 3 + la + lb + lc + 1;  // just after the group's ")"
    std::memcpy(out, lower, static_cast<std::size_t>(at));
    char* o = out + at;
    *o++ = '(';
    std::memcpy(o, a, static_cast<std::size_t>(la));
    o += la;
    *o++ = '(';
    std::memcpy(o, b, static_cast<std::size_t>(lb));
    o += lb;
    std::memcpy(o, c, static_cast<std::size_t>(lc));
    o += lc;
    *o++ = ')';
    *o++ = ')';
    std::memcpy(o, lower + end, static_cast<std::size_t>(length - end));
    out[length] = '\0';
}

namespace {

// Longest paths from the bottom, by relaxing every rotation until nothing
// changes. A rotation only moves brackets to the right, so the rotations form
// no cycle and at most count rounds are needed.
void rank_entries(FlipLattice& lattice) {
    const int bottom = lattice.count - 1;
    for (int g = 0; g < lattice.count; ++g) lattice.rank[g] = g == bottom ? 0 : -1;
    for (bool changed = true; changed;) {
        changed = false;
        for (int e = 0; e < lattice.flip_count; ++e) {
            const FlipEdge& edge = lattice.flips[e];
            if (lattice.rank[edge.lower] >= 0 && lattice.rank[edge.lower] + 1 > lattice.rank[edge.upper]) {
                lattice.rank[edge.upper] = lattice.rank[edge.lower] + 1;
                changed = true;
            }
        }
    }
    lattice.top_rank = lattice.rank[0];
}

}  // namespace

void build_flip_lattice(int factors, FlipLattice& lattice) {
    lattice.factors = factors;
    lattice.count = bracketing_count(factors);
    lattice.flip_count = 0;
    Shape shape = first_shape(factors);
    for (int g = 0; g < lattice.count; ++g, next_shape(shape)) {
        lattice.triangulations[g] = triangulation_of(shape);
        ShapeRotation rotations[MAX_FACTORS];
        const int count = rotations_of(shape, rotations);
        for (int r = 0; r < count; ++r) {
            lattice.flips[lattice.flip_count++] = {g, rotations[r].upper_rank, rotations[r].removed,
                                                   rotations[r].added};
        }
    }
    rank_entries(lattice);
}

}  // namespace bracket
