#!/usr/bin/env bash
# Usage: scripts/test.sh [--linux | --sanitize]
# Installs what is missing, builds, and runs every test through CTest: the
# Linux programs' tests, then the static site in a headless Chromium
# (scripts/web.sh --test), then the Windows programs under Wine
# (scripts/windows.sh --test). The last two need root or sudo, as the
# build does.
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
    export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:halt_on_error=1}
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
step "running the Linux tests in $build_dir (about half a minute; each test as it ends)"
# The browser and Windows tests are registered in a build that web.sh or
# windows.sh configured; they run below, after the Linux ones.
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
(cd "$build_dir" && ctest --no-tests=error --output-on-failure -j "$jobs" -LE '^(browser|windows)$')
[ "$mode" = all ] || exit 0

step "the site in a headless Chromium: scripts/web.sh --test"
"$root/scripts/web.sh" --test
step "the Windows programs under Wine: scripts/windows.sh --test"
"$root/scripts/windows.sh" --test
