#!/usr/bin/env python3
"""The listing of flip_lattice --list --factors N, written the way a user of
Python would write it: every bracketing of N factors built as nested tuples
in the table's order, each rotation ((A B) C) -> (A (B C)) looked up by its
text, and the classes found by the smallest image of each triangulation.
It writes the same bytes as the program, for the benchmark to compare."""
import sys
from functools import lru_cache

NAMES = ["", "", "digon", "triangle", "quadrilateral", "pentagon", "hexagon", "heptagon",
         "octagon", "nonagon", "decagon", "hendecagon", "dodecagon"]


@lru_cache(maxsize=None)
def bracketings(n):
    if n == 1:
        return ["x"]
    result = []
    for left in range(1, n):
        for a in bracketings(left):
            for b in bracketings(n - left):
                result.append((a, b))
    return result


def text(tree):
    return "x" if tree == "x" else "(" + text(tree[0]) + text(tree[1]) + ")"


def size(tree):
    return 1 if tree == "x" else size(tree[0]) + size(tree[1])


def rotations(tree, first, vertices):
    """(upper tree, removed chord, added chord) for every group ((A B) C)."""
    if tree == "x":
        return []
    left, right = tree
    found = []
    if left != "x":
        a, b = left
        i, m = first, first + size(a)
        k = m + size(b)
        j = k + size(right) - 1
        found.append(((a, (b, right)), tuple(sorted((i, k))), tuple(sorted((m, (j + 1) % vertices)))))
    for sub, chord_removed, chord_added in rotations(left, first, vertices):
        found.append(((sub, right), chord_removed, chord_added))
    for sub, chord_removed, chord_added in rotations(right, first + size(left), vertices):
        found.append(((left, sub), chord_removed, chord_added))
    return found


def diagonals(tree, first, vertices, out):
    if tree == "x":
        return
    left, right = tree
    last = first + size(tree) - 1
    chord = tuple(sorted((first, (last + 1) % vertices)))
    if chord[1] - chord[0] not in (1, vertices - 1):
        out.add(chord)
    diagonals(left, first, vertices, out)
    diagonals(right, first + size(left), vertices, out)


def main():
    n = int(sys.argv[1])
    vertices = n + 1
    trees = bracketings(n)
    index = {text(t): g for g, t in enumerate(trees)}
    out = sys.stdout
    flips = (len(trees) * (n - 2)) // 2 if n >= 3 else 0
    out.write(f"flips of {n} factors: {len(trees)} bracketings, {flips} flips\n")
    for tree in trees:
        lower = text(tree)
        listed = []
        for upper, removed, added in rotations(tree, 1, vertices):
            upper_text = text(upper)
            listed.append((index[upper_text], upper_text, removed, added))
        for _, upper_text, removed, added in sorted(listed):
            out.write(f"{lower} {upper_text} {removed[0]}-{removed[1]} {added[0]}-{added[1]}\n")

    def images(chords):
        for turn in range(vertices):
            for mirror in (False, True):
                moved = set()
                for a, b in chords:
                    if mirror:
                        a, b = (vertices - a) % vertices, (vertices - b) % vertices
                    moved.add(tuple(sorted(((a + turn) % vertices, (b + turn) % vertices))))
                yield frozenset(moved)

    seen = {}
    order = []
    turned = set()
    for tree in trees:
        chords = set()
        diagonals(tree, 1, vertices, chords)
        key = min(sorted(image) for image in images(chords))
        key = tuple(key)
        if key not in seen:
            seen[key] = [text(tree), 0]
            order.append(key)
        seen[key][1] += 1
        turned.add(min(tuple(sorted(image)) for k, image in enumerate(images(chords)) if k % 2 == 0))
    name = NAMES[vertices] if vertices < len(NAMES) else f"{vertices}-gon"
    out.write(f"classes of the {name}: {len(order)} under rotation and reflection, {len(turned)} under rotation\n")
    for key in order:
        out.write(f"{seen[key][1]} {seen[key][0]}\n")


if __name__ == "__main__":
    main()
