#!/usr/bin/env bash
# Usage: scripts/bench.sh
# Installs what is missing, builds the benchmarks optimised (build-bench/),
# and prints what each measured drawing costs as a multiple of the floor, one
# clear of the whole 800 x 600 screen: for the kit as it is, and for the same
# kit with the plain recursive flood fill in its place.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build-bench}

"$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cd "$BUILD_DIR/bin"

measure() {
  "./$1" --benchmark_format=csv --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk -F, '$1 ~ /_median"?$/ { name = $1; gsub(/"|_median/, "", name); print name, $3 }'
}

kit=$(measure page_costs)
recursive=$(measure page_costs_recursive_fill)

echo "median wall time per run, and as a multiple of one screen clear"
printf '%-36s %14s %8s   %14s %8s\n' "" "kit fill" "ratio" "recursive fill" "ratio"
join <(echo "$kit" | sort) <(echo "$recursive" | sort) |
  awk -v floor_kit="$(echo "$kit" | awk '$1 == "clear_screen" { print $2 }')" \
      -v floor_rec="$(echo "$recursive" | awk '$1 == "clear_screen" { print $2 }')" '
    { printf "%-36s %11.1f us %7.2fx   %11.1f us %7.2fx\n", $1, $2 / 1000, $2 / floor_kit, $3 / 1000, $3 / floor_rec }'
