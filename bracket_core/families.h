// The other Catalan families, each a bijection with the bracketings of
// n + 1 factors (n products), written as each family is usually written:
// - binary tree (n nodes): the parse tree without its leaves, `.` for the
//   empty tree and `[L,R]` for a node: ((xx)x) is [[.,.],.];
// - Dyck path (2n steps): a product is U, its left operand's path, D, its
//   right operand's path: ((xx)x) is UUDD, (x(xx)) is UDUD;
// - non-crossing matching of 1..2n: each U step of the path with the D that
//   closes it, "a-b" pairs by increasing a, apart by blanks;
// - 231-avoiding permutation of 1..n: the products numbered in order (left
//   operand, the product, right operand), read in preorder (the product,
//   then its left operand, then its right): ((xx)x) is 2 1;
// - plane tree (n + 1 nodes): the Dyck path walked from a root, U down to a
//   new last child, D back up, each node as "(" its children ")": UUDD is
//   ((())), UDUD is (()());
// - and the triangulation's diagonals, "i-j" with i < j, in increasing
//   order, apart by blanks.
//
// Values are written into the caller's buffers, as long as FAMILY_TEXT
// holds; the readers say where and why a text is no object of its family.
// Nothing allocates or prints.
#ifndef BRACKET_CORE_FAMILIES_H
#define BRACKET_CORE_FAMILIES_H

#include "bracketing_order.h"

namespace bracket {

enum class Family { bracketing, diagonals, binary_tree, dyck_path, matching, permutation, plane_tree };

constexpr int FAMILY_COUNT = 7;

// The longest value of any family at MAX_FACTORS, with its zero: the
// matching's 19 pairs of up to "38-39 ".
constexpr int FAMILY_TEXT = 8 * MAX_FACTORS;

// The family's name as the listings' header and --from write it:
// "bracketing", "diagonals", "binary_tree", "dyck_path", "matching",
// "permutation", "plane_tree".
const char* family_name(Family family);

// The family whose name is `name`; false for none.
bool family_of_name(const char* name, Family& family);

// Writes the bracketing's value in the family (a zero after it) and returns
// its length; the empty value of one factor (no products) has length 0
// where the family writes nothing (path, matching, permutation, diagonals).
int write_family(const Shape& shape, Family family, char* out);

// Every family's value of one bracketing at once, in the order of Family,
// the path's steps worked out once for the families made from them.
struct FamilyValues {
    int length[FAMILY_COUNT];
    char text[FAMILY_COUNT][FAMILY_TEXT];
};
void write_families(const Shape& shape, FamilyValues& values);

// The Dyck path's steps, U as true, into `up` (room for 2 MAX_FACTORS):
// returns their number, twice the products. The k-th U step is the k-th
// product of the preorder.
int dyck_path_steps(const Shape& shape, bool* up);

// The permutation's numbers by place, place k (from 0) being the k-th
// product of the preorder: factors - 1 of them, 1 to factors - 1.
void permutation_values(const Shape& shape, int* values);

// A value read back into its bracketing.
struct FamilyReading {
    bool ok;
    Shape shape;
    int position;         // 1-based character (or step, or place) where it goes wrong; 0 when ok
    char problem[96];     // what goes wrong there; empty when ok
};

// Reads `text` as a value of `family`. Blanks between the parts of a
// matching, a permutation or a list of diagonals are free; none may stand
// inside a part. The size follows from the value; one past MAX_FACTORS
// factors is refused.
FamilyReading read_family(Family family, const char* text);

}  // namespace bracket

#endif
