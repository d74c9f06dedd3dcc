#!/usr/bin/env bash
# Usage: scripts/bench_listings.sh BIN_DIR [ROUNDS]
# What the text programs cost at sizes beyond the pages, against the floor of
# writing their bytes: each command writes into a pipe read by `wc -c`, beside
# `cat` of a file holding the same bytes (in the page cache) into the same
# kind of pipe, in turns, medians of ROUNDS. Also: flip_lattice's peak memory
# at 16 factors, the cost per flip line at 15 factors against 10, and a plain
# Python program (benchmarks/flip_listing.py) writing the same listing; and
# flip_lattice's questions: --distance of a pair at the largest distance of
# 12 factors (beside a plain Python breadth-first search for the same pair,
# benchmarks/flip_distance.py) and of a far pair of 14, --diameter of 12
# factors and --intervals of 10, each the median of ROUNDS runs.
# Called by scripts/bench.sh; prints a table of its own.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=$(cd "$1" && pwd)
rounds=${2:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -z "${long_pid:-}" ] || kill "$long_pid" 2>/dev/null || true' EXIT

now_ns() { date +%s%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Median ns of "command | wc -c" and of "cat same-bytes | wc -c", in turns.
against_cat() {
  local name=$1
  shift
  "$@" >"$work/$name.out"
  cat "$work/$name.out" >/dev/null
  : >"$work/$name.ns"
  : >"$work/$name.cat_ns"
  for _ in $(seq "$rounds"); do
    local start
    start=$(now_ns)
    "$@" | wc -c >/dev/null
    echo $(($(now_ns) - start)) >>"$work/$name.ns"
    start=$(now_ns)
    cat "$work/$name.out" | wc -c >/dev/null
    echo $(($(now_ns) - start)) >>"$work/$name.cat_ns"
  done
  echo "$(median <"$work/$name.ns") $(median <"$work/$name.cat_ns") $(wc -c <"$work/$name.out")"
}

read -r lattice_ns lattice_cat_ns lattice_bytes < <(against_cat lattice "$bin/flip_lattice" --list --factors 12)
read -r console_ns console_cat_ns console_bytes < <(against_cat console sh -c 'exec "$0" --factors 11 </dev/null' "$bin/bracket_console")
read -r families_ns families_cat_ns families_bytes < <(against_cat families "$bin/catalan_families" --factors 12 --tsv)

# catalan_families streams too: its high-water mark at 16 factors.
"$bin/catalan_families" --factors 16 --tsv >/dev/null &
families_pid=$!
sleep 1
families_kb=$(awk '/^VmHWM/ { print $2 }' "/proc/$families_pid/status")
kill "$families_pid"
wait "$families_pid" 2>/dev/null || true

# Peak memory: the run streams, so its high-water mark after some seconds is
# that of the whole run (which writes gigabytes); read twice to show it stays.
"$bin/flip_lattice" --list --factors 16 >/dev/null &
long_pid=$!
hwm() { awk '/^VmHWM/ { print $2 }' "/proc/$long_pid/status"; }
sleep 1
early_kb=$(hwm)
sleep 2
late_kb=$(hwm)
kill "$long_pid"
wait "$long_pid" 2>/dev/null || true
long_pid=

# Cost per flip line: the same listing at 10 and at 15 factors, less the
# cost of a run that lists next to nothing (one factor: the program's start,
# which at 10 factors is most of the run).
flip_lines() { "$bin/flip_lattice" --list --factors "$1" | head -n 1 | awk '{ print $(NF - 1) }'; }
run_ns() {
  local factors=$1 n=$2
  : >"$work/run.ns"
  for _ in $(seq "$n"); do
    local start
    start=$(now_ns)
    "$bin/flip_lattice" --list --factors "$factors" | wc -c >/dev/null
    echo $(($(now_ns) - start)) >>"$work/run.ns"
  done
  median <"$work/run.ns"
}
start_ns=$(run_ns 1 "$rounds")
# At 10 factors the listing is about 2 ms beyond a start of 7 or so: the two
# are timed back to back, round after round, and the median taken of their
# differences, so that both meet the same load (timed apart, on a busy host
# one run found 15.8 ns a line where the others found about 100).
beyond_start_ns() {
  local factors=$1 n=$2
  : >"$work/beyond.ns"
  for _ in $(seq "$n"); do
    local start started
    start=$(now_ns)
    "$bin/flip_lattice" --list --factors 1 | wc -c >/dev/null
    started=$(($(now_ns) - start))
    start=$(now_ns)
    "$bin/flip_lattice" --list --factors "$factors" | wc -c >/dev/null
    echo $(($(now_ns) - start - started)) >>"$work/beyond.ns"
  done
  median <"$work/beyond.ns"
}
per_line() {
  awk -v ns="$(beyond_start_ns "$1" "$2")" -v lines="$(flip_lines "$1")" 'BEGIN { printf "%.2f", ns / lines }'
}
small_per_line=$(per_line 10 $((3 * rounds)))
large_per_line=$(per_line 15 3)

# A text mode's start: `flip_lattice --list --factors 1` beside a C program
# writing the same bytes, both linked as the compiler does by default, in
# turns, 100 runs each per round.
"$bin/flip_lattice" --list --factors 1 >"$work/one.out"
python3 -c 'import sys; t = open(sys.argv[1], "rb").read(); print("#include <stdio.h>\nint main(void) { fwrite(\"%s\", 1, %d, stdout); return 0; }" % ("".join("\\x%02x" % b for b in t), len(t)))' \
  "$work/one.out" >"$work/one.c"
cc -O2 "$work/one.c" -o "$work/one"
cmp -s <("$work/one") "$work/one.out" || { echo "bench_listings.sh: the C program does not write what flip_lattice does" >&2; exit 1; }
hundred_ns() {
  local start
  start=$(now_ns)
  for _ in $(seq 100); do "$@" >/dev/null; done
  echo $((($(now_ns) - start) / 100))
}
: >"$work/one.ns"
: >"$work/one_c.ns"
for _ in $(seq "$rounds"); do
  hundred_ns "$bin/flip_lattice" --list --factors 1 >>"$work/one.ns"
  hundred_ns "$work/one" >>"$work/one_c.ns"
done
text_start_ns=$(median <"$work/one.ns")
c_start_ns=$(median <"$work/one_c.ns")

# The same listing in Python, once each, and whether each agrees: written
# for speed as a good Python programmer would (the fair peer), and plainly.
start=$(now_ns)
python3 "$root/benchmarks/flip_listing_fair.py" 12 >"$work/fair.out"
fair_ns=$(($(now_ns) - start))
cmp -s "$work/fair.out" "$work/lattice.out" && fair_same=same || fair_same=DIFFERENT
start=$(now_ns)
python3 "$root/benchmarks/flip_listing.py" 12 >"$work/python.out"
python_ns=$(($(now_ns) - start))
cmp -s "$work/python.out" "$work/lattice.out" && python_same=same || python_same=DIFFERENT

# The questions. The pair of 12 factors is the one --diameter names; the
# pair of 14, one found 18 flips apart.
median_run_ns() {
  : >"$work/q.ns"
  for _ in $(seq "$rounds"); do
    local start
    start=$(now_ns)
    "$@" >/dev/null
    echo $(($(now_ns) - start)) >>"$work/q.ns"
  done
  median <"$work/q.ns"
}
"$bin/flip_lattice" --diameter --factors 12 >"$work/diameter.out"
far_a=$(sed -n 2p "$work/diameter.out")
far_b=$(tail -n 1 "$work/diameter.out" | cut -d' ' -f1)
far14_a='((((xx)((xx)x))(x(((x(((xx)x)x))x)x)))x)'
far14_b='(x(((x(x((x(x(xx)))x)))x)((x(xx))(xx))))'
distance12_ns=$(median_run_ns "$bin/flip_lattice" --distance "$far_a" "$far_b")
distance12=$("$bin/flip_lattice" --distance "$far_a" "$far_b" | head -n 1 | awk '{ print $2 }')
distance14_ns=$(median_run_ns "$bin/flip_lattice" --distance "$far14_a" "$far14_b")
distance14=$("$bin/flip_lattice" --distance "$far14_a" "$far14_b" | head -n 1 | awk '{ print $2 }')
diameter_ns=$(median_run_ns "$bin/flip_lattice" --diameter --factors 12)
intervals_ns=$(median_run_ns "$bin/flip_lattice" --intervals --factors 10)
start=$(now_ns)
python_distance=$(python3 "$root/benchmarks/flip_distance.py" "$far_a" "$far_b")
python_distance_ns=$(($(now_ns) - start))

awk -v lns="$lattice_ns" -v lcat="$lattice_cat_ns" -v lbytes="$lattice_bytes" \
    -v cns="$console_ns" -v ccat="$console_cat_ns" -v cbytes="$console_bytes" \
    -v early="$early_kb" -v late="$late_kb" -v small="$small_per_line" -v large="$large_per_line" \
    -v python="$python_ns" -v same="$python_same" -v fair="$fair_ns" -v fair_same="$fair_same" \
    -v rounds="$rounds" -v start="$start_ns" -v text_start="$text_start_ns" -v c_start="$c_start_ns" \
    -v fns="$families_ns" -v fcat="$families_cat_ns" -v fbytes="$families_bytes" -v fkb="$families_kb" \
    -v d12="$distance12_ns" -v d12n="$distance12" -v d14="$distance14_ns" -v d14n="$distance14" \
    -v diam="$diameter_ns" -v intervals="$intervals_ns" -v pyd="$python_distance_ns" -v pydn="$python_distance" '
  function row(what, value, target, met) {
    printf "| %s | %s | %s | %s |\n", what, value, target, met ? "met" : "NOT met"
  }
  BEGIN {
    printf "Text programs beyond the pages: medians of %d rounds, each against `cat` of the same bytes into `wc -c`.\n\n", rounds
    print "| measured | this run | target | |"
    print "|---|---|---|---|"
    r = lns / lcat
    row(sprintf("`flip_lattice --list --factors 12` (%.1f MB; `cat`: %.0f ms)", lbytes / 1e6, lcat / 1e6),
        sprintf("%.2fx (%.0f ms)", r, lns / 1e6), "<= 2.5x", r <= 2.5)
    r = cns / ccat
    row(sprintf("`bracket_console --factors 11 < /dev/null` (%.1f MB; `cat`: %.0f ms)", cbytes / 1e6, ccat / 1e6),
        sprintf("%.2fx (%.0f ms)", r, cns / 1e6), "<= 2.5x", r <= 2.5)
    r = fns / fcat
    row(sprintf("`catalan_families --factors 12 --tsv` (58,786 rows, %.1f MB; `cat`: %.0f ms)", fbytes / 1e6, fcat / 1e6),
        sprintf("%.2fx (%.0f ms)", r, fns / 1e6), "<= 3x", r <= 3)
    row("peak resident memory of `catalan_families --factors 16 --tsv` (after 1 s)", sprintf("%.1f MB", fkb / 1024), "<= 16 MB",
        fkb > 0 && fkb / 1024 <= 16)
    peak = (late > early ? late : early) / 1024
    row(sprintf("peak resident memory of `flip_lattice --list --factors 16` (after 1 s: %.1f MB, after 3 s: %.1f MB)", early / 1024, late / 1024),
        sprintf("%.1f MB", peak), "<= 16 MB", peak <= 16)
    r = large / small
    row(sprintf("cost per flip line at 15 factors against 10 (%.1f ns against %.1f ns, beyond a start of %.1f ms)", large, small, start / 1e6),
        sprintf("%.2fx", r), "<= 1.5x", r <= 1.5)
    r = text_start / c_start
    row(sprintf("`flip_lattice --list --factors 1`, the whole run, against a C program writing the same bytes (%.2f ms)", c_start / 1e6),
        sprintf("%.2fx (%.2f ms)", r, text_start / 1e6), "<= 1.5x", c_start > 0 && r <= 1.5)
    printf "| the same listing of 12 factors in Python written for speed (benchmarks/flip_listing_fair.py; output %s) | %.0f ms, %.0fx `flip_lattice` | | |\n", fair_same, fair / 1e6, fair / lns
    printf "| the same listing by a plain Python program (benchmarks/flip_listing.py; output %s) | %.0f ms, %.0fx `flip_lattice` | | |\n", same, python / 1e6, python / lns
    row(sprintf("`flip_lattice --distance` of a pair of 12 factors at the largest distance (%d flips), the whole run", d12n),
        sprintf("%.0f ms", d12 / 1e6), "<= 100 ms", d12n == 16 && d12 <= 1e8)
    printf "| the same distance by a plain Python breadth-first search (benchmarks/flip_distance.py; %s flips) | %.0f ms, %.0fx `flip_lattice` | | |\n", pydn, pyd / 1e6, pyd / d12
    row(sprintf("`flip_lattice --distance` of a pair of 14 factors %d flips apart, the whole run", d14n),
        sprintf("%.0f ms", d14 / 1e6), "<= 1000 ms", d14n == 18 && d14 <= 1e9)
    row("`flip_lattice --diameter --factors 12` (58,786 bracketings, 2,282 classes)", sprintf("%.0f ms", diam / 1e6), "<= 1000 ms", diam <= 1e9)
    row("`flip_lattice --intervals --factors 10` (4,862 bracketings)", sprintf("%.0f ms", intervals / 1e6), "<= 1000 ms", intervals <= 1e9)
  }'
