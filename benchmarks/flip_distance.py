#!/usr/bin/env python3
"""The flip distance of two bracketings, as a plain Python program finds it:
a breadth-first search from the first over the bracketings as nested
tuples, each rotation ((A B) C) <-> (A (B C)) tried at every group, until
the second is reached. Prints the distance, for the benchmark to set beside
flip_lattice --distance.

Usage: flip_distance.py A B   (bracketings of x's and brackets)"""
import sys
from collections import deque


def parse(text):
    stack = [[]]
    for c in text:
        if c == "(":
            stack.append([])
        elif c == ")":
            a, b = stack.pop()
            stack[-1].append((a, b))
        elif not c.isspace():
            stack[-1].append("x")
    return stack[0][0]


def neighbours(tree):
    if tree == "x":
        return
    left, right = tree
    if left != "x":
        yield (left[0], (left[1], right))
    if right != "x":
        yield ((left, right[0]), right[1])
    for sub in neighbours(left):
        yield (sub, right)
    for sub in neighbours(right):
        yield (left, sub)


def main():
    start, goal = parse(sys.argv[1]), parse(sys.argv[2])
    seen = {start: 0}
    queue = deque([start])
    while queue:
        tree = queue.popleft()
        if tree == goal:
            print(seen[tree])
            return
        for other in neighbours(tree):
            if other not in seen:
                seen[other] = seen[tree] + 1
                queue.append(other)


if __name__ == "__main__":
    main()
