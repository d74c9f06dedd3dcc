#!/usr/bin/env bash
# Usage: scripts/run.sh [bracket_console | hexagon_steps | octagon_atlas | flip_lattice]
#        scripts/run.sh page_export [DIRECTORY]
# Installs what is missing, builds, and starts the program from the folder
# that holds the programs and their font. page_export writes into DIRECTORY,
# taken from where this script was called (default: that folder itself).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${1:-bracket_console}
case "$program" in
  bracket_console|hexagon_steps|octagon_atlas|flip_lattice|page_export) ;;
  *) echo "run.sh: unknown program '$program' (choose bracket_console, hexagon_steps, octagon_atlas, flip_lattice or page_export)" >&2; exit 2 ;;
esac
arguments=()
if [ "$program" = page_export ]; then
  target=${2:-.}
  case "$target" in
    /*) ;;
    *) target="$PWD/$target" ;;
  esac
  arguments=("$target")
fi

"$root/scripts/build.sh" >/dev/null
cd "${BUILD_DIR:-$root/build}/bin"
exec "./$program" "${arguments[@]}"
