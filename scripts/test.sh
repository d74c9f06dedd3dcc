#!/usr/bin/env bash
# Usage: scripts/test.sh [--linux | --sanitize]
# Installs what is missing, builds, and runs every test through CTest: the
# Linux programs' tests, then, once the static site (scripts/web.sh) and the
# Windows programs (scripts/windows.sh) are built and build/ is pointed at
# both, the three parts in one CTest run side by side: the Linux tests, the
# site in headless Chromium and the Windows programs under Wine, which share
# nothing (each browser test has a Chromium and a server of its own, each
# Wine test a prefix and an X server). The last two need root or sudo, as
# the build does.
# --linux runs the Linux programs' tests alone.
# --sanitize builds the Linux programs and their tests into build-sanitize
# with AddressSanitizer and UndefinedBehaviorSanitizer instead.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

mode=${1:-all}
config=()
case "$mode" in
  all|--linux) ;;
  --sanitize)
    export BUILD_DIR=${BUILD_DIR:-$root/build-sanitize}
    config=(-DBRACKETS_SANITIZE=ON)
    # The slow unwinder follows a leak's stack through libraries built
    # without frame pointers (SDL's), as far as the suppressions name.
    export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:halt_on_error=1:fast_unwind_on_malloc=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
    ;;
  *) echo "test.sh: unknown option '$mode' (use --linux or --sanitize, or nothing for every test)" >&2; exit 2 ;;
esac
build_dir=${BUILD_DIR:-$root/build}
# shellcheck source=progress.sh
. "$root/scripts/progress.sh"

# The renderers that the tests of the SVG and TikZ pictures draw them with.
"$root/scripts/install_deps.sh" librsvg2-bin texlive-latex-base texlive-pictures poppler-utils
"$root/scripts/build.sh" "${config[@]}"
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
if [ "$mode" != all ]; then
  step "running the Linux tests in $build_dir (about half a minute; each test as it ends)"
  (cd "$build_dir" && ctest --no-tests=error --output-on-failure -j "$jobs" -LE '^(browser|windows)$')
  exit 0
fi

step "building the site for the browser tests: scripts/web.sh"
"$root/scripts/web.sh"
step "building the Windows programs for the Wine tests: scripts/windows.sh"
"$root/scripts/windows.sh"
mapfile -t test_flags < <("$root/scripts/web.sh" --test-flags; "$root/scripts/windows.sh" --test-flags)
"$root/scripts/build.sh" "${test_flags[@]}"
cd "$build_dir"
# A part whose tests were not registered is a failure, not a quick pass.
for label in browser windows; do
  if [ "$(ctest -N -L "^$label\$" | awk '/^Total Tests:/ { print $3 }')" -eq 0 ]; then
    echo "test.sh: no $label tests are registered in $build_dir" >&2
    exit 1
  fi
done
step "running every test in $build_dir, the Linux, browser and Windows ones side by side (each test as it ends)"
ctest --no-tests=error --output-on-failure -j "$(nproc)"
