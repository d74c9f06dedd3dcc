#!/usr/bin/env bash
# Usage: scripts/test.sh [--sanitize]
# Installs what is missing, builds, and runs every test through CTest.
# --sanitize builds into build-sanitize with AddressSanitizer and
# UndefinedBehaviorSanitizer instead.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

config=()
if [ "${1:-}" = "--sanitize" ]; then
  export BUILD_DIR=${BUILD_DIR:-$root/build-sanitize}
  config=(-DBRACKETS_SANITIZE=ON)
  export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:halt_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
fi
build_dir=${BUILD_DIR:-$root/build}

"$root/scripts/build.sh" "${config[@]}"
cd "$build_dir"
ctest --output-on-failure -j "$(nproc)"
