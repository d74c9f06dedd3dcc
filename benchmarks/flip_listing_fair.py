#!/usr/bin/env python3
"""The listing of flip_lattice --list --factors N as a good Python programmer
would write it for speed, without leaving plain Python: every subtree of a
size built once and shared (a bracketing is a pair of indices into the
lists of smaller sizes, its text and its rank worked out once), the
rotations of a bracketing made from its parts' own, the rank of the rotated
bracketing computed rather than looked up by text, the classes keyed by the
least of their images as numbers, one bit a chord, and the output written in large
batches. It writes the same bytes as the program, for the benchmark to
compare with the program and with the plain version beside it
(flip_listing.py)."""
import sys
from math import comb

NAMES = ["", "", "digon", "triangle", "quadrilateral", "pentagon", "hexagon", "heptagon",
         "octagon", "nonagon", "decagon", "hendecagon", "dodecagon"]
BATCH = 1 << 16


def catalan(k):
    return comb(2 * k, k) // (k + 1)


def build(n):
    """For each size s <= n: the texts of its bracketings in the order, and
    each one's (left size, left rank, right rank)."""
    texts = {1: ["x"]}
    parts = {1: [None]}
    for s in range(2, n + 1):
        size_texts, size_parts = [], []
        for left in range(1, s):
            right = s - left
            left_texts, right_texts = texts[left], texts[right]
            for a, a_text in enumerate(left_texts):
                for b, b_text in enumerate(right_texts):
                    size_texts.append("(" + a_text + b_text + ")")
                    size_parts.append((left, a, b))
        texts[s], parts[s] = size_texts, size_parts
    return texts, parts


def rank_of(s, left, a, b, before):
    """The rank among the bracketings of s factors of (A B), A of `left`
    factors at rank a, B at rank b."""
    return before[s][left] + a * catalan(s - left - 1) + b


def main():
    n = int(sys.argv[1])
    vertices = n + 1
    texts, parts = build(n)
    before = {}
    for s in range(2, n + 1):
        total, starts = 0, {}
        for left in range(1, s):
            starts[left] = total
            total += catalan(left - 1) * catalan(s - left - 1)
        before[s] = starts

    def rotations(s, g, first):
        """(upper rank, removed, added) of every rotation inside bracketing g
        of s factors whose first factor is `first`; the rank is among the
        bracketings of s factors."""
        if s == 1:
            return
        left, a, b = parts[s][g]
        right = s - left
        if left > 1:
            left_a, aa, ab = parts[left][a]
            left_b = left - left_a
            i, m = first, first + left_a
            k = m + left_b
            j = first + s - 1
            inner = rank_of(left_b + right, left_b, ab, b, before)
            upper = rank_of(s, left_a, aa, inner, before)
            yield upper, (i, k) if i < k else (k, i), tuple(sorted((m, (j + 1) % vertices)))
        for upper_a, removed, added in rotations(left, a, first):
            yield rank_of(s, left, upper_a, b, before), removed, added
        for upper_b, removed, added in rotations(right, b, first + left):
            yield rank_of(s, left, a, upper_b, before), removed, added

    out = sys.stdout
    bracketings = texts[n]
    flips = (len(bracketings) * (n - 2)) // 2 if n >= 3 else 0
    batch = [f"flips of {n} factors: {len(bracketings)} bracketings, {flips} flips\n"]
    for g, lower in enumerate(bracketings):
        for upper, removed, added in sorted(rotations(n, g, 1)):
            batch.append(f"{lower} {bracketings[upper]} {removed[0]}-{removed[1]} {added[0]}-{added[1]}\n")
        if len(batch) >= BATCH:
            out.write("".join(batch))
            batch.clear()
    out.write("".join(batch))

    def diagonals(s, g, first):
        if s == 1:
            return
        left, a, b = parts[s][g]
        low, high = first, (first + s) % vertices
        if low > high:
            low, high = high, low
        if high - low not in (1, vertices - 1):
            yield low, high
        yield from diagonals(left, a, first)
        yield from diagonals(s - left, b, first + left)

    # Each symmetry as a table from a chord (a * vertices + b) to the bit of
    # its image, so that an image is a sum of bits and the class's key the
    # least of its images' numbers.
    def bits_of(move):
        table = {}
        for a in range(vertices):
            for b in range(a + 1, vertices):
                low, high = sorted((move(a), move(b)))
                table[a * vertices + b] = 1 << (low * vertices + high)
        return table

    turns = [bits_of(lambda v, t=turn: (v + t) % vertices) for turn in range(vertices)]
    mirrors = [bits_of(lambda v, t=turn: (vertices - v + t) % vertices) for turn in range(vertices)]

    def key(chords, tables):
        return min(sum(table[c] for c in chords) for table in tables)

    sizes, first_text, turned = {}, {}, set()
    for g, text in enumerate(bracketings):
        chords = [a * vertices + b for a, b in diagonals(n, g, 1)]
        turned_key = key(chords, turns)
        turned.add(turned_key)
        both = min(turned_key, key(chords, mirrors))
        if both not in sizes:
            sizes[both] = 0
            first_text[both] = text
        sizes[both] += 1
    name = NAMES[vertices] if vertices < len(NAMES) else f"{vertices}-gon"
    lines = [f"classes of the {name}: {len(sizes)} under rotation and reflection, {len(turned)} under rotation\n"]
    lines.extend(f"{count} {first_text[k]}\n" for k, count in sizes.items())
    out.write("".join(lines))


if __name__ == "__main__":
    main()
