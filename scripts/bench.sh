#!/usr/bin/env bash
# Usage: scripts/bench.sh [ROUNDS]
# Installs what is missing, builds optimised into build-bench/, and measures,
# side by side in one run, what the pages cost against a floor that this
# machine sets at the same moment (the machine is noisy; only ratios hold):
#   - a page of each windowed program, drawn and cleared, against one clear
#     of the screen by SDL_FillRect (page_costs, Google Benchmark, off screen);
#   - page_export's whole run against ImageMagick's mogrify writing the same
#     pictures as PNG from PPM in one process, and the PNGs' total size;
#   - page_export writing the pages as SVG and as TikZ against writing them
#     as PNG, and the SVG files' total size against the PNGs';
#   - a window's start to its first page fully shown, against a bare SDL 1.2
#     program with the programs' own SDL settings (and against the same
#     program opening the font as the programs do), and a window program's
#     peak memory, both on an Xvfb server of the benchmark's own
#     (window_start);
#   - triangulation_explorer at twelve factors: a key or click to its page
#     shown, against a bare SDL program flipping at each key or click, its
#     start against that program's and its peak memory (explorer_input), and
#     the atlas page of the decagon against one clear, and the step view on a
#     1920 x 1080 page against one clear of that size (page_costs);
#   - the text programs at large sizes against writing their bytes, and a
#     plain Python program doing the same (scripts/bench_listings.sh);
#   - the site in a headless Chromium from a local server: what a page
#     downloads, and its first page painted against a minimal SDL program for
#     the browser (benchmarks/site_costs.py); the Windows zip's size; and the
#     time of a warm scripts/test.sh. These build the site, the Windows
#     programs and the suite with their own scripts; BENCH_PAGES_ONLY=1
#     leaves them out.
# Prints the table of the figures with their targets, then the details.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build-bench}
rounds=${1:-7}
# A median needs rounds to take it from: Google Benchmark gives no aggregate
# for one repetition, and the table would show nothing measured as met.
case "$rounds" in
  ''|*[!0-9]*) echo "bench.sh: ROUNDS must be a number of rounds, 2 or more, not '$rounds'" >&2; exit 2 ;;
esac
if [ "$rounds" -lt 2 ]; then
  echo "bench.sh: ROUNDS must be 2 or more, not $rounds" >&2
  exit 2
fi
# shellcheck source=progress.sh
. "$root/scripts/progress.sh"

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
# The rounds of all the benchmarks run in a random order, not each one's
# rounds in a row: the load on this machine comes and goes over seconds, and
# a page and the clear it is measured against should meet the same load.
measure() {
  "./$1" --benchmark_format=csv --benchmark_repetitions="$rounds" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true 2>/dev/null |
    awk -F, '$1 ~ /_median"?$/ { name = $1; gsub(/"|_median/, "", name); print name, $3 }'
}
step "measuring the pages off screen against a clear ($rounds rounds, about 20 s)"
kit=$(measure page_costs)
recursive=$(measure page_costs_recursive_fill)
cost() { echo "$kit" | awk -v n="$1" '$1 == n { print $2 }'; }
clear_ns=$(cost sdl_fill_rect_screen)
kit_clear_ns=$(cost clear_screen)
hexagon_ns=$(cost draw_hexagon_steps_page_3)
atlas_ns=$(cost draw_octagon_atlas_page_1)
explorer_atlas_ns=$(cost draw_explorer_decagon_atlas_page_1)
explorer_step_ns=$(cost draw_explorer_step_view_12_factors)
explorer_families_ns=$(cost draw_explorer_families_view_12_factors)
projector_clear_ns=$(cost sdl_fill_rect_projector)
projector_step_ns=$(cost draw_explorer_step_view_12_factors_1920x1080)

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

# --- the pages as SVG and TikZ, against the same pages as PNG, alternating ---
step "measuring page_export writing SVG and TikZ against PNG ($rounds rounds)"
mkdir -p "$work/vector-png" "$work/vector-svg" "$work/vector-tikz"
: >"$work/vector_png_ns"
: >"$work/vector_svg_ns"
: >"$work/vector_tikz_ns"
for _ in $(seq "$rounds"); do
  for format in png svg tikz; do
    start=$(now_ns)
    ./page_export --format "$format" "$work/vector-$format" >/dev/null
    echo $(($(now_ns) - start)) >>"$work/vector_${format}_ns"
  done
done
vector_png_ns=$(median <"$work/vector_png_ns")
vector_svg_ns=$(median <"$work/vector_svg_ns")
vector_tikz_ns=$(median <"$work/vector_tikz_ns")
vector_png_bytes=$(cat "$work"/vector-png/*.png | wc -c)
vector_svg_bytes=$(cat "$work"/vector-svg/*.svg | wc -c)
vector_tikz_bytes=$(cat "$work"/vector-tikz/*.tex | wc -c)

# --- windows on a private X server -----------------------------------------
step "measuring the windows' start and memory on an X server of their own (about 30 s)"
# A start is some 25 ms, most of it SDL's and the X server's, and the target
# is a few per cent above the floor, where a median of 28 rounds still moved
# by 3% from run to run: eight times the rounds, a multiple of four, so that
# each of the four starts of a round comes first as often as the others.
window=$(./window_start "$work/export" $((8 * rounds)) 2>"$work/window.log") || {
  cat "$work/window.log" >&2
  exit 1
}
figure() { echo "$window" | awk -v n="$1" '$1 == n { print $2 }'; }
mkdir -p "$work/explorer/resized"
./page_export --explorer "" "$work/explorer" >/dev/null
./page_export --explorer "" --size 1000x700 "$work/explorer/resized" >/dev/null
explorer=$(./explorer_input "$work/explorer" "$rounds" 2>"$work/explorer.log") || {
  cat "$work/explorer.log" >&2
  exit 1
}
efigure() { echo "$explorer" | awk -v n="$1" '$1 == n { print $2 }'; }
bare_ms=$(figure bare_window_start_ms)
start_ms=$(figure hexagon_steps_start_ms)
atlas_start_ms=$(figure octagon_atlas_start_ms)
start_ratio=$(figure hexagon_steps_start_ratio)
atlas_start_ratio=$(figure octagon_atlas_start_ratio)
peak_mb=$(figure window_peak_mb)
font_start_ms=$(figure bare_window_font_start_ms)
font_ratio=$(figure bare_window_font_ratio)
font_floor_ratio=$(figure hexagon_steps_font_floor_ratio)
atlas_font_floor_ratio=$(figure octagon_atlas_font_floor_ratio)

# --- the site in a headless Chromium, the Windows zip, the whole suite -----
# Each builds what it measures with its own script (which installs what it
# needs, as root or through sudo); BENCH_PAGES_ONLY=1 leaves all three out.
measure_site() {
  "$root/scripts/web.sh" >"$work/web.log" 2>&1 || { cat "$work/web.log" >&2; exit 1; }
  site=$(/usr/bin/python3 "$root/benchmarks/site_costs.py" --site "$root/build-web/site" \
         --bare "$root/build-web/bench-site" --rounds "$rounds") || exit 1
  site_figure() { echo "$site" | awk -v n="$1" '$1 == n { print $2 }'; }
}
measure_zip() {
  "$root/scripts/windows.sh" >"$work/windows.log" 2>&1 || { cat "$work/windows.log" >&2; exit 1; }
  zip_path=$(ls -t "$root"/build-windows/*.zip | head -n 1)
  zip_bytes=$(stat -c %s "$zip_path")
}
# Warm: everything it builds is built once before the timed run. The suite
# runs in the tree the README's test command uses, configured with the tests
# (not this script's build, which has none), and the tests it ran are
# counted against those registered there: a part that found no tests or
# fewer than it holds is no measure of the suite.
measure_suite() {
  env -u BUILD_DIR "$root/scripts/test.sh" >"$work/suite-warm.log" 2>&1 || { tail -n 40 "$work/suite-warm.log" >&2; exit 1; }
  local start
  start=$(now_ns)
  env -u BUILD_DIR "$root/scripts/test.sh" >"$work/suite.log" 2>&1 || { tail -n 40 "$work/suite.log" >&2; exit 1; }
  suite_s=$(awk -v ns=$(($(now_ns) - start)) 'BEGIN { printf "%.1f", ns / 1e9 }')
  suite_ran=$(awk '/tests passed, .* tests failed out of/ { n += $NF } END { print n + 0 }' "$work/suite.log")
  suite_held=$(cd "$root/build" && ctest -N | awk '/^Total Tests:/ { print $3 }')
}
if [ "${BENCH_PAGES_ONLY:-0}" != 1 ]; then
  measure_site
  measure_zip
  measure_suite
fi

awk -v clear="$clear_ns" -v kit_clear="$kit_clear_ns" -v hexagon="$hexagon_ns" -v atlas="$atlas_ns" \
    -v export_ns="$export_ns" -v mogrify_ns="$mogrify_ns" -v bytes="$png_bytes" -v count="$png_count" \
    -v mbytes="$mogrified_bytes" -v flip_bytes="$flip_bytes" -v flip_mbytes="$flip_mogrified_bytes" -v all="$all_count" -v bare="$bare_ms" -v start="$start_ms" -v peak="$peak_mb" -v rounds="$rounds" \
    -v atlas_start="$atlas_start_ms" -v start_ratio="$start_ratio" -v atlas_start_ratio="$atlas_start_ratio" \
    -v font_start="$font_start_ms" -v font_ratio="$font_ratio" -v font_floor_ratio="$font_floor_ratio" \
    -v atlas_font_floor_ratio="$atlas_font_floor_ratio" '
  function row(what, value, target, met) {
    printf "| %s | %s | %s | %s |\n", what, value, target, met ? "met" : "NOT met"
  }
  # A ratio just over its line shows a third decimal: 1.201x, not a 1.20x
  # that reads as met beside "NOT met".
  function shown(r, limit) { return sprintf(r > limit && sprintf("%.2f", r) + 0 <= limit ? "%.3f" : "%.2f", r) }
  BEGIN {
    printf "Medians of %d rounds, measured side by side in this run.\n\n", rounds
    print "| measured | this run | target | |"
    print "|---|---|---|---|"
    r = hexagon / clear; row(sprintf("`hexagon_steps` page 3, drawn and cleared, as a multiple of one `SDL_FillRect` clear (%.0f us)", clear / 1000),
                             sprintf("%sx (%.0f us)", shown(r, 1.0), hexagon / 1000), "<= 1.0x", r <= 1.0)
    r = atlas / clear;   row("`octagon_atlas` page 1, same", sprintf("%sx (%.0f us)", shown(r, 3.0), atlas / 1000), "<= 3.0x", r <= 3.0)
    r = kit_clear / clear
    printf "| the kit'"'"'s clear of every page, same | %.2fx (%.0f us) | | |\n", r, kit_clear / 1000
    r = export_ns / mogrify_ns
    row(sprintf("`page_export`, whole run, against `mogrify` writing the same %d PNGs from PPM (%.0f ms)", all, mogrify_ns / 1e6),
        sprintf("%sx (%.0f ms)", shown(r, 0.3), export_ns / 1e6), "<= 0.3x", r <= 0.3)
    row(sprintf("total size of the %d PNG files (`mogrify`: %.0f KB)", count, mbytes / 1000), sprintf("%.0f KB", bytes / 1000),
        "<= 100 KB", bytes <= 100000)
    printf "| size of the 3 `flip_lattice` PNG files (`mogrify`: %.0f KB) | %.0f KB | | |\n", flip_mbytes / 1000, flip_bytes / 1000
    row(sprintf("`hexagon_steps` window start to page 1 fully shown, against a bare SDL 1.2 program with the same SDL settings (%.0f ms)", bare),
        sprintf("%sx (%.0f ms)", shown(start_ratio, 1.05), start), "<= 1.05x", start_ratio <= 1.05)
    row("`octagon_atlas`, same", sprintf("%sx (%.0f ms)", shown(atlas_start_ratio, 1.05), atlas_start), "<= 1.05x", atlas_start_ratio <= 1.05)
    printf "| the bare program that also starts SDL_ttf and opens times.ttf at size 20, as both programs must, same | %.2fx (%.0f ms) | | |\n", font_ratio, font_start
    printf "| `hexagon_steps` and `octagon_atlas` against that program | %.2fx and %.2fx | | |\n", font_floor_ratio, atlas_font_floor_ratio
    row("peak resident memory of a window program", sprintf("%.1f MB", peak), "<= 30 MB", peak <= 30)
  }'
awk -v clear="$clear_ns" -v atlas="$explorer_atlas_ns" -v step="$explorer_step_ns" -v families="$explorer_families_ns" \
    -v projector_clear="$projector_clear_ns" -v projector_step="$projector_step_ns" \
    -v bare_key="$(efigure bare_key_flip_ms)" -v bare_click="$(efigure bare_click_flip_ms)" \
    -v step_ms="$(efigure explorer_step_ms)" -v flip_ms="$(efigure explorer_flip_ms)" -v size_ms="$(efigure explorer_size_ms)" \
    -v step_r="$(efigure explorer_step_ratio)" -v flip_r="$(efigure explorer_flip_ratio)" -v size_r="$(efigure explorer_size_ratio)" \
    -v bare_start="$(efigure bare_start_ms)" -v start="$(efigure explorer_start_ms)" -v start_r="$(efigure explorer_start_ratio)" \
    -v defaults_start="$(efigure bare_defaults_start_ms)" -v defaults_r="$(efigure explorer_start_defaults_ratio)" \
    -v peak="$(efigure explorer_peak_mb)" -v idle="$(efigure explorer_idle_wakeups_per_s)" \
    -v path_ms="$(efigure explorer_path_step_ms)" -v path_r="$(efigure explorer_path_step_ratio)" \
    -v fstep_ms="$(efigure explorer_families_step_ms)" -v fstep_r="$(efigure explorer_families_step_ratio)" \
    -v fflip_ms="$(efigure explorer_families_flip_ms)" -v fflip_r="$(efigure explorer_families_flip_ratio)" \
    -v bare_resize="$(efigure bare_resize_flip_ms)" -v resize_ms="$(efigure explorer_resize_ms)" \
    -v resize_r="$(efigure explorer_resize_ratio)" '
  function row(what, value, target, met) {
    printf "| %s | %s | %s | %s |\n", what, value, target, met ? "met" : "NOT met"
  }
  # A ratio just over its line shows a third decimal: 1.201x, not a 1.20x
  # that reads as met beside "NOT met".
  function shown(r, limit) { return sprintf(r > limit && sprintf("%.2f", r) + 0 <= limit ? "%.3f" : "%.2f", r) }
  # A ratio whose measurement did not run says so: it is never met.
  function ratio_row(what, r, ms, limit) {
    if (r == "") row(what, "not measured", sprintf("<= %.1fx", limit), 0)
    else row(what, sprintf("%sx (%.1f ms)", shown(r, limit), ms), sprintf("<= %.1fx", limit), r <= limit)
  }
  BEGIN {
    row(sprintf("`triangulation_explorer` at 12 factors, a step (key) to its page shown, against a bare SDL program'"'"'s key -> flip (%.1f ms)", bare_key),
        sprintf("%sx (%.1f ms)", shown(step_r, 1.2), step_ms), "<= 1.2x", step_r <= 1.2)
    row(sprintf("same, a flip (click on a diagonal), against the bare program'"'"'s click -> flip (%.1f ms)", bare_click),
        sprintf("%sx (%.1f ms)", shown(flip_r, 1.2), flip_ms), "<= 1.2x", flip_r <= 1.2)
    row("same, a change of size (12 to 11 factors and back), against the key -> flip", sprintf("%sx (%.1f ms)", shown(size_r, 1.2), size_ms),
        "<= 1.2x", size_r <= 1.2)
    ratio_row("same, a step of a shortest path to the target (`t`, `d`, `p`, then Right), against the key -> flip",
              path_r, path_ms, 1.2)
    ratio_row("same, a step in the families view, against the key -> flip", fstep_r, fstep_ms, 1.2)
    ratio_row("same, a flip at a click on the families view'"'"'s polygon, against the click -> flip", fflip_r, fflip_ms, 1.2)
    ratio_row(sprintf("same, at 5 factors, its window resized from 800 x 600 to 1000 x 700 or back, to the page drawn for that size, against the bare program'"'"'s resize -> flip (%.1f ms)", bare_resize),
              resize_r, resize_ms, 1.2)
    r = atlas / clear
    row("`triangulation_explorer` atlas page 1 of the decagon (1,430 triangulations), drawn and cleared, against one clear",
        sprintf("%sx (%.0f us)", shown(r, 4.0), atlas / 1000), "<= 4.0x", r <= 4.0)
    printf "| `triangulation_explorer` step view of 12 factors, drawn and cleared, same | %.2fx (%.0f us) | | |\n", step / clear, step / 1000
    r = families / clear
    row("`triangulation_explorer` families view of 12 factors, drawn and cleared, against one clear",
        sprintf("%sx (%.0f us)", shown(r, 4.0), families / 1000), "<= 4.0x", families > 0 && r <= 4.0)
    if (projector_clear == "" || projector_step == "") {
      row("`triangulation_explorer` step view of 12 factors at 1920 x 1080, drawn and cleared, against one clear of that size",
          "not measured", "<= 4.0x", 0)
    } else {
      r = projector_step / projector_clear
      row(sprintf("`triangulation_explorer` step view of 12 factors at 1920 x 1080, drawn and cleared, against one clear of that size (%.0f us)", projector_clear / 1000),
          sprintf("%sx (%.0f us)", shown(r, 4.0), projector_step / 1000), "<= 4.0x", r <= 4.0)
    }
    row(sprintf("`triangulation_explorer` start to its first page shown, against the bare program on SDL'"'"'s defaults (%.0f ms), the floor its target was set against", defaults_start),
        sprintf("%sx (%.0f ms)", shown(defaults_r, 0.5), start), "<= 0.5x", defaults_r <= 0.5)
    row(sprintf("same, against the bare program with the programs'"'"' own SDL settings (%.0f ms), as the other windows", bare_start),
        sprintf("%sx (%.0f ms)", shown(start_r, 1.05), start), "<= 1.05x", start_r <= 1.05)
    row("`triangulation_explorer` peak resident memory after the pages of 12 factors", sprintf("%.1f MB", peak), "<= 24 MB", peak <= 24)
    # Times its threads were woken in a second left alone, from /proc: SDL'"'"'s own wait looked every 10 ms (about 100).
    if (idle == "") row("`triangulation_explorer` left alone, wake-ups per second", "not measured", "<= 1", 0)
    else row("`triangulation_explorer` left alone, wake-ups per second", sprintf("%.1f", idle), "<= 1", idle <= 1)
  }'
awk -v png="$vector_png_ns" -v svg="$vector_svg_ns" -v tikz="$vector_tikz_ns" \
    -v png_bytes="$vector_png_bytes" -v svg_bytes="$vector_svg_bytes" -v tikz_bytes="$vector_tikz_bytes" '
  function row(what, value, target, met) {
    printf "| %s | %s | %s | %s |\n", what, value, target, met ? "met" : "NOT met"
  }
  # A ratio just over its line shows a third decimal: 1.201x, not a 1.20x
  # that reads as met beside "NOT met".
  function shown(r, limit) { return sprintf(r > limit && sprintf("%.2f", r) + 0 <= limit ? "%.3f" : "%.2f", r) }
  BEGIN {
    r = svg / png; row(sprintf("`page_export --format svg`, whole run, against writing the same 20 pages as PNG (%.0f ms)", png / 1e6),
                       sprintf("%sx (%.0f ms)", shown(r, 1), svg / 1e6), "<= 1x", r <= 1)
    r = tikz / png; row("`page_export --format tikz`, same", sprintf("%sx (%.0f ms)", shown(r, 1), tikz / 1e6), "<= 1x", r <= 1)
    r = svg_bytes / png_bytes
    row(sprintf("total size of the 20 SVG files, uncompressed, against the 20 PNG files (%.0f KB)", png_bytes / 1000),
        sprintf("%sx (%.0f KB)", shown(r, 1), svg_bytes / 1000), "<= 1x", r <= 1)
    printf "| total size of the 20 TikZ files | %.0f KB | | |\n", tikz_bytes / 1000
  }'

if [ "${BENCH_PAGES_ONLY:-0}" != 1 ]; then
  awk -v first="$(site_figure download_first_kb)" -v further="$(site_figure download_further_kb)" \
      -v paint="$(site_figure first_paint_ratio)" -v bare_paint="$(site_figure bare_page_first_paint_ms)" \
      -v slowest="$(site_figure first_paint_slowest)" -v slowest_paint="$(site_figure first_paint_slowest_ms)" \
      -v phone="$(site_figure phone_first_paint_ratio)" -v phone_ms="$(site_figure phone_first_paint_ms)" \
      -v phone_bare="$(site_figure phone_bare_first_paint_ms)" -v phone_canvas="$(site_figure phone_canvas)" \
      -v zip="$zip_bytes" -v zip_name="$(basename "$zip_path")" \
      -v suite="$suite_s" -v ran="$suite_ran" -v held="$suite_held" '
    function row(what, value, target, met) {
      printf "| %s | %s | %s | %s |\n", what, value, target, met ? "met" : "NOT met"
    }
    # A ratio just over its line shows a third decimal: 1.201x, not a 1.20x
    # that reads as met beside "NOT met".
    function shown(r, limit) { return sprintf(r > limit && sprintf("%.2f", r) + 0 <= limit ? "%.3f" : "%.2f", r) }
    # A size that site_costs.py did not give is not measured, never met (an
    # empty figure would pass for 0 KB). Shown as the ratios are: 80.04 KB
    # is not "80.0 KB" beside "NOT met".
    function size_row(what, kb, limit) {
      if (kb == "") row(what, "not measured", sprintf("<= %d KB", limit), 0)
      else row(what, sprintf(kb > limit && sprintf("%.1f", kb) + 0 <= limit ? "%.3f KB" : "%.1f KB", kb),
               sprintf("<= %d KB", limit), kb <= limit)
    }
    BEGIN {
      size_row("a windowed program'"'"'s page, bytes to download gzipped: the dearest page", first, 80)
      size_row("each further page, beyond the files of the pages before it", further, 40)
      if (paint == "") {
        row("first page painted, against a minimal SDL program for the browser with the same flags", "not measured", "<= 1.2x", 0)
      } else {
        row(sprintf("first page painted, against a minimal SDL program for the browser with the same flags (%.0f ms); the slowest program", bare_paint),
            sprintf("%sx (`%s` %.0f ms)", shown(paint, 1.2), slowest, slowest_paint), "<= 1.2x", paint <= 1.2)
      }
      if (phone == "") {
        row("`triangulation_explorer` on a 390 x 844 phone at 3 device pixels to one, first page painted, against the minimal program on a canvas of the same pixels", "not measured", "<= 1.2x", 0)
      } else {
        row(sprintf("`triangulation_explorer` on a 390 x 844 phone at 3 device pixels to one (canvas %s), first page painted, against the minimal program on a canvas of the same pixels (%.0f ms)", phone_canvas, phone_bare),
            sprintf("%sx (%.0f ms)", shown(phone, 1.2), phone_ms), "<= 1.2x", phone <= 1.2)
      }
      if (zip == "") row("the Windows zip", "not measured", "<= 0.7 MB", 0)
      else row(sprintf("the Windows zip (`%s`)", zip_name), sprintf("%.2f MB", zip / 1e6), "<= 0.7 MB", zip <= 700000)
      # Two thirds of the 70 s the three parts took one after another here,
      # on the code of e127bc9 (347 tests).
      if (ran > 0 && ran >= held) {
        row(sprintf("`scripts/test.sh`, every test (%d), warm", ran), sprintf("%.0f s", suite), "<= 47 s", suite <= 47)
      } else {
        row("`scripts/test.sh`, every test, warm", sprintf("not measured: %d of the %d tests ran", ran, held), "<= 47 s", 0)
      }
    }'
fi

echo
step "measuring the text programs at large sizes"
"$root/scripts/bench_listings.sh" "$BUILD_DIR/bin" "$rounds"

echo
echo "page_costs: median wall time per run, and as a multiple of one SDL_FillRect clear of the screen"
printf '%-36s %14s %8s   %14s %8s\n' "" "kit fill" "ratio" "recursive fill" "ratio"
join <(echo "$kit" | sort) <(echo "$recursive" | sort) |
  awk -v floor_kit="$clear_ns" \
      -v floor_rec="$(echo "$recursive" | awk '$1 == "sdl_fill_rect_screen" { print $2 }')" '
    { printf "%-36s %11.1f us %7.2fx   %11.1f us %7.2fx\n", $1, $2 / 1000, $2 / floor_kit, $3 / 1000, $3 / floor_rec }'
echo
echo "window_start, each round:"
cat "$work/window.log"
if [ "${BENCH_PAGES_ONLY:-0}" != 1 ]; then
  echo
  echo "site_costs (medians of $rounds rounds):"
  echo "$site"
fi
echo
echo "explorer_input, each round:"
cat "$work/explorer.log"
