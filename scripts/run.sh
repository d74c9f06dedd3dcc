#!/usr/bin/env bash
# Usage: scripts/run.sh [PROGRAM [ARGUMENTS...]]
#        scripts/run.sh --help
# Installs what is missing, builds, and starts PROGRAM (default:
# bracket_console) with ARGUMENTS from the folder that holds the programs
# and their font. For page_export, a DIRECTORY (or FILE) is taken from where
# this script was called, and a DIRECTORY created when it does not exist.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

usage() {
  cat <<'TEXT'
usage: scripts/run.sh [PROGRAM [ARGUMENTS...]]
Installs what is missing, builds into build/ and starts PROGRAM with ARGUMENTS:
  triangulation_explorer  any size from 2 to 12 factors, step by step, a flip at a click (start here)
  bracket_console   every bracketing of up to five factors, then each reduced, in this terminal (the default)
  hexagon_steps     the 14 bracketings of five factors, a window page each
  octagon_atlas     the 132 triangulations of the octagon, in a window
  flip_lattice      the bracketings joined by the associativity law (--list: as text)
  catalan_families  each bracketing as a binary tree, Dyck path, matching, permutation... (--factors N)
  page_export       every page of the windows as PNG pictures, into DIRECTORY (default: build/bin)
For example: scripts/run.sh flip_lattice --list, scripts/run.sh page_export pages.
PROGRAM --help says more about each.
TEXT
}

program=${1:-bracket_console}
[ "$#" -gt 0 ] && shift
case "$program" in
  -h|--help) usage; exit 0 ;;
  triangulation_explorer|bracket_console|hexagon_steps|octagon_atlas|flip_lattice|catalan_families|page_export) ;;
  *) echo "run.sh: unknown program '$program'" >&2; usage >&2; exit 2 ;;
esac
# page_export starts from build/bin: its DIRECTORY (or --figure's FILE) is
# made absolute, as meant from where this script was called, and the
# DIRECTORY is created when missing.
absolute() {
  case "$1" in
    /*) printf '%s' "$1" ;;
    *) printf '%s' "$PWD/$1" ;;
  esac
}
arguments=()
if [ "$program" = page_export ]; then
  figure=false
  operand=
  while [ "$#" -gt 0 ]; do
    case "$1" in
      --format|--width|--figure|--explorer|--family|--from)
        [ "$1" = --figure ] && figure=true
        arguments+=("$1")
        [ "$#" -gt 1 ] && { arguments+=("$2"); shift; } ;;
      -*) arguments+=("$1") ;;
      *) operand=$(absolute "$1"); arguments+=("$operand") ;;
    esac
    shift
  done
  if [ -n "$operand" ] && ! "$figure"; then
    mkdir -p -- "$operand"
  fi
else
  arguments=("$@")
fi

"$root/scripts/build.sh"
cd "${BUILD_DIR:-$root/build}/bin"
exec "./$program" "${arguments[@]}"
