/*
 * Builds the graph of rotations between the bracketings of one level, and groups the same level's
 * triangulations by symmetry. The graph is made in three steps that depend on each other: every
 * entry's triangulation is stored, each rotation is then matched to the entry it leads to, and the
 * finished edges give the ranks. Table indices tie the steps together, serving as edge ends and as
 * positions in the rank array.
 */
#include "lattice.h"

namespace lattice {

namespace {

// A linear search, adequate for one level's few entries; -1 means that no stored triangulation
// equals t.
int index_of(const FlipLattice& lattice, const bracket::Triangulation& t) {
    for (int g = 0; g < lattice.count; ++g) {
        if (lattice.triangulations[g] == t) return g;
    }
    return -1;
}

// The rotations of one entry come in text order; the listing wants them by
// the upper entry's index.
void sort_by_upper(FlipEdge* edges, int count) {
    for (int i = 1; i < count; ++i) {
        const FlipEdge moving = edges[i];
        int j = i;
        for (; j > 0 && edges[j - 1].upper > moving.upper; --j) edges[j] = edges[j - 1];
        edges[j] = moving;
    }
}

// Longest paths from the bottom, by relaxing every rotation until nothing
// changes. A rotation only moves brackets to the right, so the rotations form
// no cycle and at most count rounds are needed.
void rank_entries(FlipLattice& lattice) {
    const int bottom = lattice.count - 1;
    // -1 marks an entry that no chain from the bottom has reached yet.
    for (int g = 0; g < lattice.count; ++g) lattice.rank[g] = g == bottom ? 0 : -1;
    for (bool changed = true; changed;) {
        changed = false;
        for (int e = 0; e < lattice.flip_count; ++e) {
            const FlipEdge& edge = lattice.flips[e];
            // An unreached lower end is skipped, as its -1 would otherwise count as a real rank.
            // With four factors, chains of two and three rotations both lead to the top, and the
            // larger value, 3, stays.
            if (lattice.rank[edge.lower] >= 0 && lattice.rank[edge.lower] + 1 > lattice.rank[edge.upper]) {
                lattice.rank[edge.upper] = lattice.rank[edge.lower] + 1;
                changed = true;
            }
        }
    }
    lattice.top_rank = lattice.rank[0];
}

}  // namespace

void build_flip_lattice(const bracket::BracketTable& table, int level, FlipLattice& lattice) {
    lattice.level = level;
    lattice.count = table.counts[level];
    // index_of compares against the whole level, so all triangulations are filled in before the
    // first flip is looked up.
    for (int g = 0; g < lattice.count; ++g) {
        lattice.triangulations[g] = bracket::triangulation_of(table.entries[level][g], level);
    }
    lattice.flip_count = 0;
    for (int g = 0; g < lattice.count; ++g) {
        const int first = lattice.flip_count;
        for (int at = 0; at < bracket::characters_of_level(level); ++at) {
            const bracket::Rotation r = bracket::rotate_group(table.entries[level][g], level, at);
            // Positions where no rotation applies are passed over, and once the array is full
            // further flips are not recorded.
            if (!r.applies || lattice.flip_count == FLIP_CAPACITY) continue;
            const int upper = index_of(lattice, bracket::triangulation_of(r.result.characters, level));
            lattice.flips[lattice.flip_count++] = {g, upper, r.removed, r.added};
        }
        // Only this entry's own edges are sorted; as g rises, the whole array ends up ordered by
        // lower, then upper.
        sort_by_upper(lattice.flips + first, lattice.flip_count - first);
    }
    rank_entries(lattice);
}

void sort_into_classes(const bracket::BracketTable& table, int level, bracket::Symmetries symmetries,
                       SymmetryClasses& classes) {
    // Only the first classes.count keys are set. An entry opens at most one class, so a level's
    // capacity is enough.
    bracket::ChordSet keys[bracket::LEVEL_CAPACITY];
    classes.count = 0;
    for (int g = 0; g < table.counts[level]; ++g) {
        const bracket::ChordSet key =
            bracket::class_key(bracket::triangulation_of(table.entries[level][g], level), symmetries);
        int c = 0;
        while (c < classes.count && keys[c] != key) ++c;
        // Entries come in ascending order, so the first with a new key has the smallest index of
        // its class. Its size starts at 0 because the increment below counts the representative as
        // well.
        if (c == classes.count) {
            keys[c] = key;
            classes.representative[c] = g;
            classes.size[c] = 0;
            ++classes.count;
        }
        ++classes.size[c];
    }
}

}  // namespace lattice
