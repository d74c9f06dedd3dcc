#!/usr/bin/env bash
# Usage: scripts/run.sh [bracket_console | hexagon_steps | octagon_atlas]
# Installs what is missing, builds, and starts the program from the folder
# that holds the programs and their font.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${1:-bracket_console}
case "$program" in
  bracket_console|hexagon_steps|octagon_atlas) ;;
  *) echo "run.sh: unknown program '$program' (choose bracket_console, hexagon_steps or octagon_atlas)" >&2; exit 2 ;;
esac

"$root/scripts/build.sh" >/dev/null
cd "${BUILD_DIR:-$root/build}/bin"
exec "./$program"
