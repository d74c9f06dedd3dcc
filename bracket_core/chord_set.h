// Chords of a polygon of up to POLYGON_CAPACITY vertices and sets of them.
#ifndef BRACKET_CORE_CHORD_SET_H
#define BRACKET_CORE_CHORD_SET_H

#include "bracketing_order.h"

#include <cstdint>

namespace bracket {

// The polygon of MAX_FACTORS factors.
constexpr int POLYGON_CAPACITY = MAX_FACTORS + 1;

// A chord between two vertices, the smaller number first.
struct Chord {
    int low;
    int high;
};

constexpr bool operator==(Chord a, Chord b) { return a.low == b.low && a.high == b.high; }
constexpr bool operator!=(Chord a, Chord b) { return !(a == b); }

constexpr Chord chord(int a, int b) { return a < b ? Chord{a, b} : Chord{b, a}; }

// One bit per vertex pair low < high, numbered high (high - 1) / 2 + low:
// 210 pairs for 21 vertices, in four words.
constexpr int CHORD_WORDS = 4;
static_assert(POLYGON_CAPACITY * (POLYGON_CAPACITY - 1) / 2 <= 64 * CHORD_WORDS,
              "a ChordSet has a bit for every vertex pair");

struct ChordSet {
    std::uint64_t words[CHORD_WORDS];
};

constexpr int chord_index(Chord c) { return c.high * (c.high - 1) / 2 + c.low; }

constexpr ChordSet chord_bit(Chord c) {
    ChordSet set{};
    set.words[chord_index(c) / 64] = std::uint64_t{1} << (chord_index(c) % 64);
    return set;
}

constexpr ChordSet operator|(ChordSet a, ChordSet b) {
    for (int w = 0; w < CHORD_WORDS; ++w) a.words[w] |= b.words[w];
    return a;
}
constexpr ChordSet operator&(ChordSet a, ChordSet b) {
    for (int w = 0; w < CHORD_WORDS; ++w) a.words[w] &= b.words[w];
    return a;
}
constexpr ChordSet operator^(ChordSet a, ChordSet b) {
    for (int w = 0; w < CHORD_WORDS; ++w) a.words[w] ^= b.words[w];
    return a;
}
constexpr ChordSet operator~(ChordSet a) {
    for (int w = 0; w < CHORD_WORDS; ++w) a.words[w] = ~a.words[w];
    return a;
}
constexpr ChordSet& operator|=(ChordSet& a, ChordSet b) { return a = a | b; }
constexpr ChordSet& operator&=(ChordSet& a, ChordSet b) { return a = a & b; }

constexpr bool operator==(const ChordSet& a, const ChordSet& b) {
    for (int w = 0; w < CHORD_WORDS; ++w) {
        if (a.words[w] != b.words[w]) return false;
    }
    return true;
}
constexpr bool operator!=(const ChordSet& a, const ChordSet& b) { return !(a == b); }

// Some total order, for sorting and for the smallest member of a class;
// it means nothing geometric.
constexpr bool operator<(const ChordSet& a, const ChordSet& b) {
    for (int w = CHORD_WORDS - 1; w >= 0; --w) {
        if (a.words[w] != b.words[w]) return a.words[w] < b.words[w];
    }
    return false;
}

constexpr bool is_empty(const ChordSet& set) { return set == ChordSet{}; }

constexpr bool contains(const ChordSet& set, Chord c) {
    return (set.words[chord_index(c) / 64] >> (chord_index(c) % 64) & 1) != 0;
}

constexpr int count_chords(ChordSet set) {
    int count = 0;
    for (std::uint64_t w : set.words) {
        for (; w != 0; w &= w - 1) ++count;
    }
    return count;
}

}  // namespace bracket

#endif
