#include "flip_listing.h"

namespace lattice {

namespace {

constexpr int OCTAGON_LEVEL = 6;

void write_bracketing(std::FILE* out, const bracket::BracketTable& table, int level, int g) {
    std::fprintf(out, "%.*s", bracket::characters_of_level(level), table.entries[level][g]);
}

}  // namespace

void write_flips(std::FILE* out, const bracket::BracketTable& table, const FlipLattice& lattice) {
    std::fprintf(out, "flips of %d factors: %d bracketings, %d flips\n", lattice.level + 1, lattice.count,
                 lattice.flip_count);
    for (int e = 0; e < lattice.flip_count; ++e) {
        const FlipEdge& flip = lattice.flips[e];
        write_bracketing(out, table, lattice.level, flip.lower);
        std::fputc(' ', out);
        write_bracketing(out, table, lattice.level, flip.upper);
        std::fprintf(out, " %d-%d %d-%d\n", flip.removed.low, flip.removed.high, flip.added.low, flip.added.high);
    }
}

void write_octagon_classes(std::FILE* out, const bracket::BracketTable& table) {
    static SymmetryClasses turned, turned_or_mirrored;
    sort_into_classes(table, OCTAGON_LEVEL, bracket::Symmetries::rotation, turned);
    sort_into_classes(table, OCTAGON_LEVEL, bracket::Symmetries::rotation_and_reflection, turned_or_mirrored);
    std::fprintf(out, "classes of the octagon: %d under rotation and reflection, %d under rotation\n",
                 turned_or_mirrored.count, turned.count);
    for (int c = 0; c < turned_or_mirrored.count; ++c) {
        std::fprintf(out, "%d ", turned_or_mirrored.size[c]);
        write_bracketing(out, table, OCTAGON_LEVEL, turned_or_mirrored.representative[c]);
        std::fputc('\n', out);
    }
}

}  // namespace lattice
