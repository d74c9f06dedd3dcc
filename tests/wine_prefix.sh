#!/bin/sh
# Usage: wine_prefix.sh prepare|remove PREFIX
# One Wine prefix per test run: "prepare" makes it afresh (about 15 seconds)
# for the windows tests to share, "remove" stops its server and deletes it.
# Every step has a deadline: Wine must never hang the test run.
set -eu
action=$1
prefix=$2
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Without an X server Wine still prepares the prefix, and shows no dialog.
unset DISPLAY WAYLAND_DISPLAY
case "$action" in
  prepare)
    if [ -d "$prefix" ]; then timeout 30 wineserver -k || true; fi
    rm -rf "$prefix"
    timeout 180 wineboot --init
    timeout 60 wineserver --wait
    test -f "$prefix/system.reg" || { echo "wine_prefix.sh: wineboot made no prefix in $prefix" >&2; exit 1; }
    ;;
  remove)
    timeout 30 wineserver -k || true
    rm -rf "$prefix"
    ;;
  *)
    echo "wine_prefix.sh: unknown action '$action' (prepare or remove)" >&2
    exit 2
    ;;
esac
