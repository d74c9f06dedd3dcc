#!/usr/bin/env bash
# Installs what is missing, then configures and builds into BUILD_DIR
# (default: build). Extra arguments go to CMake's configure step. Says what
# it does on stderr; the whole of CMake's output goes to BUILD_DIR/build.log.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
# shellcheck source=progress.sh
. "$root/scripts/progress.sh"

"$root/scripts/install_deps.sh"
log=$build_dir/build.log
mkdir -p "$build_dir"
: >"$log"
fresh=false
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  fresh=true
  step "configuring $build_dir (first run only)"
fi
logged "$log" '' cmake -S "$root" -B "$build_dir" "$@"
# A build from nothing takes a while: CMake's own count shows it moving.
if "$fresh"; then
  step "building the programs and their tests into $build_dir (first run only, about 25 s)"
else
  step "building what changed in $build_dir"
fi
# As in web.sh and windows.sh: no more than 8 jobs, which build it about as fast
# as more and leave the machine usable meanwhile.
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
logged "$log" '^\[ *[0-9]+%\] (Building|Linking)' cmake --build "$build_dir" -j "$jobs"
