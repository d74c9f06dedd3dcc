#!/usr/bin/env bash
# Usage: scripts/bench.sh [ROUNDS]
# Installs what is missing, builds optimised into build-bench/, and measures,
# side by side in one run, what the pages cost against a floor that this
# machine sets at the same moment (the machine is noisy; only ratios hold):
#   - a page of each windowed program, drawn and cleared, against one clear
#     of the screen (page_costs, Google Benchmark, off screen);
#   - page_export's whole run against ImageMagick's mogrify writing the same
#     pictures as PNG from PPM in one process, and the PNGs' total size;
#   - a window's start to its first page fully shown, against a bare SDL 1.2
#     program on SDL's defaults, and a window program's peak memory, both on
#     an Xvfb server of the benchmark's own (window_start);
#   - the text programs at large sizes against writing their bytes, and a
#     plain Python program doing the same (scripts/bench_listings.sh).
# Prints the table of the six figures with their targets, then the details.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build-bench}
rounds=${1:-7}

"$root/scripts/install_deps.sh" imagemagick python3
"$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cd "$BUILD_DIR/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ImageMagick's own mogrify, not a wrapper that may stand in front of it.
mogrify=/usr/bin/mogrify
convert=/usr/bin/convert

now_ns() { date +%s%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# --- pages drawn, against one clear --------------------------------------
measure() {
  "./$1" --benchmark_format=csv --benchmark_repetitions="$rounds" --benchmark_report_aggregates_only=true 2>/dev/null |
    awk -F, '$1 ~ /_median"?$/ { name = $1; gsub(/"|_median/, "", name); print name, $3 }'
}
step "measuring the pages off screen against a clear ($rounds rounds, about 20 s)"
kit=$(measure page_costs)
recursive=$(measure page_costs_recursive_fill)
cost() { echo "$kit" | awk -v n="$1" '$1 == n { print $2 }'; }
clear_ns=$(cost clear_screen)
hexagon_ns=$(cost draw_hexagon_steps_page_3)
atlas_ns=$(cost draw_octagon_atlas_page_1)

# --- page_export against mogrify, alternating ------------------------------
step "measuring page_export against mogrify ($rounds rounds, about 10 s)"
mkdir -p "$work/export" "$work/ppm" "$work/mogrified"
./page_export "$work/export" >/dev/null
for png in "$work"/export/*.png; do
  "$convert" "$png" "$work/ppm/$(basename "$png" .png).ppm"
done
: >"$work/export_ns"
: >"$work/mogrify_ns"
for _ in $(seq "$rounds"); do
  start=$(now_ns)
  ./page_export "$work/export" >/dev/null
  echo $(($(now_ns) - start)) >>"$work/export_ns"
  start=$(now_ns)
  "$mogrify" -path "$work/mogrified" -format png "$work"/ppm/*.ppm
  echo $(($(now_ns) - start)) >>"$work/mogrify_ns"
done
export_ns=$(median <"$work/export_ns")
mogrify_ns=$(median <"$work/mogrify_ns")
# The size target is that of the 17 pages of hexagon_steps and octagon_atlas;
# flip_lattice's pages, which came later, are given beside it.
png_bytes=$(cat "$work"/export/hexagon_steps-*.png "$work"/export/octagon_atlas-*.png | wc -c)
png_count=$(ls "$work"/export/hexagon_steps-*.png "$work"/export/octagon_atlas-*.png | wc -l)
mogrified_bytes=$(cat "$work"/mogrified/hexagon_steps-*.png "$work"/mogrified/octagon_atlas-*.png | wc -c)
flip_bytes=$(cat "$work"/export/flip_lattice-*.png | wc -c)
flip_mogrified_bytes=$(cat "$work"/mogrified/flip_lattice-*.png | wc -c)
all_count=$(ls "$work"/export/*.png | wc -l)

# --- windows on a private X server -----------------------------------------
step "measuring the windows' start and memory on an X server of their own (about 20 s)"
window=$(./window_start "$work/export" "$rounds" 2>"$work/window.log") || {
  cat "$work/window.log" >&2
  exit 1
}
figure() { echo "$window" | awk -v n="$1" '$1 == n { print $2 }'; }
bare_ms=$(figure bare_window_start_ms)
start_ms=$(figure hexagon_steps_start_ms)
peak_mb=$(figure window_peak_mb)

awk -v clear="$clear_ns" -v hexagon="$hexagon_ns" -v atlas="$atlas_ns" \
    -v export_ns="$export_ns" -v mogrify_ns="$mogrify_ns" -v bytes="$png_bytes" -v count="$png_count" \
    -v mbytes="$mogrified_bytes" -v flip_bytes="$flip_bytes" -v flip_mbytes="$flip_mogrified_bytes" -v all="$all_count" -v bare="$bare_ms" -v start="$start_ms" -v peak="$peak_mb" -v rounds="$rounds" '
  function row(what, value, target, met) {
    printf "| %s | %s | %s | %s |\n", what, value, target, met ? "met" : "NOT met"
  }
  BEGIN {
    printf "Medians of %d rounds, measured side by side in this run.\n\n", rounds
    print "| measured | this run | target | |"
    print "|---|---|---|---|"
    r = hexagon / clear; row(sprintf("`hexagon_steps` page 3, drawn and cleared, as a multiple of one clear (%.0f us)", clear / 1000),
                             sprintf("%.2fx (%.0f us)", r, hexagon / 1000), "<= 2.0x", r <= 2.0)
    r = atlas / clear;   row("`octagon_atlas` page 1, same", sprintf("%.2fx (%.0f us)", r, atlas / 1000), "<= 4.0x", r <= 4.0)
    r = export_ns / mogrify_ns
    row(sprintf("`page_export`, whole run, against `mogrify` writing the same %d PNGs from PPM (%.0f ms)", all, mogrify_ns / 1e6),
        sprintf("%.2fx (%.0f ms)", r, export_ns / 1e6), "<= 0.4x", r <= 0.4)
    row(sprintf("total size of the %d PNG files (`mogrify`: %.0f KB)", count, mbytes / 1000), sprintf("%.0f KB", bytes / 1000),
        "<= 100 KB", bytes <= 100000)
    printf "| size of the 3 `flip_lattice` PNG files (`mogrify`: %.0f KB) | %.0f KB | | |\n", flip_mbytes / 1000, flip_bytes / 1000
    r = start / bare
    row(sprintf("window start to page 1 fully shown, against a bare SDL 1.2 program on SDL defaults (%.0f ms)", bare),
        sprintf("%.2fx (%.0f ms)", r, start), "<= 0.5x", r <= 0.5)
    row("peak resident memory of a window program", sprintf("%.1f MB", peak), "<= 30 MB", peak <= 30)
  }'

echo
step "measuring the text programs at large sizes"
"$root/scripts/bench_listings.sh" "$BUILD_DIR/bin" "$rounds"

echo
echo "page_costs: median wall time per run, and as a multiple of one screen clear"
printf '%-36s %14s %8s   %14s %8s\n' "" "kit fill" "ratio" "recursive fill" "ratio"
join <(echo "$kit" | sort) <(echo "$recursive" | sort) |
  awk -v floor_kit="$clear_ns" \
      -v floor_rec="$(echo "$recursive" | awk '$1 == "clear_screen" { print $2 }')" '
    { printf "%-36s %11.1f us %7.2fx   %11.1f us %7.2fx\n", $1, $2 / 1000, $2 / floor_kit, $3 / 1000, $3 / floor_rec }'
echo
echo "window_start, each round:"
cat "$work/window.log"
