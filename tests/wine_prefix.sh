#!/bin/sh
# Usage: wine_prefix.sh prepare|remove PREFIX
# One Wine prefix per test run, from which each test clones its own:
# "prepare" makes it afresh, "remove" stops its server and deletes it.
#
# Booting a prefix takes about 15 seconds, and gives the same prefix for the
# same Wine: a booted one is kept in /var/cache/bracketings/wine-prefix/
# (BRACKETS_WINE_CACHE moves it), one folder per Wine version, and PREFIX is
# made of hard links to it. No Wine ever runs in PREFIX itself, nor in the
# cache, so neither changes; where the cache cannot be written, PREFIX is
# booted in place. Every step has a deadline: Wine must never hang the test run.
set -eu
action=$1
prefix=$2
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Without an X server Wine still prepares the prefix, and shows no dialog.
unset DISPLAY WAYLAND_DISPLAY

boot() {
  WINEPREFIX=$1 timeout 180 wineboot --init
  WINEPREFIX=$1 timeout 60 wineserver --wait
  test -f "$1/system.reg" || { echo "wine_prefix.sh: wineboot made no prefix in $1" >&2; exit 1; }
}

case "$action" in
  prepare)
    if [ -d "$prefix" ]; then WINEPREFIX=$prefix timeout 30 wineserver -k || true; fi
    rm -rf "$prefix"
    cache_root=${BRACKETS_WINE_CACHE:-/var/cache/bracketings/wine-prefix}
    version=$(wine --version 2>/dev/null | tr -c 'A-Za-z0-9.~+\n-' '_')
    cached=$cache_root/$version
    if [ ! -f "$cached/system.reg" ] && mkdir -p "$cache_root" 2>/dev/null && [ -w "$cache_root" ]; then
      # Booted beside its place and moved there whole, so that a run beside
      # this one never sees half a prefix.
      fresh=$(mktemp -d "$cache_root/.boot-XXXXXX")
      boot "$fresh"
      mv -T "$fresh" "$cached" 2>/dev/null || rm -rf "$fresh"
    fi
    if [ -f "$cached/system.reg" ] && cp -al "$cached" "$prefix" 2>/dev/null; then
      exit 0
    fi
    rm -rf "$prefix"
    boot "$prefix"
    ;;
  remove)
    WINEPREFIX=$prefix timeout 30 wineserver -k || true
    rm -rf "$prefix"
    ;;
  *)
    echo "wine_prefix.sh: unknown action '$action' (prepare or remove)" >&2
    exit 2
    ;;
esac
