#!/usr/bin/env bash
# Usage: scripts/web.sh            build the static site into build-web/site/
#        scripts/web.sh --serve    build it, then serve it on 127.0.0.1 (PORT, default 8000 or a free one)
#        scripts/web.sh --test     build it and the native programs (build/), then run the browser tests
#
# Run from a clone on Debian 12, as root (or with sudo): installs what is
# missing (Debian's emscripten and, for the tests, chromium), builds FreeType
# for WebAssembly from Debian's source of the same version as the native
# library, cached in /var/cache/bracketings/web-deps (BRACKETS_WEB_CACHE) so
# that later runs reuse it, and builds the three programs with their pages.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-build}
case "$mode" in
  build|--serve|--test) ;;
  *) echo "web.sh: unknown option '$mode' (use --serve or --test, or nothing to build only)" >&2; exit 2 ;;
esac
site_build=$root/build-web
site=$site_build/site
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  as_root apt-get update -qq -o DPkg::Lock::Timeout=600
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}" >&2
}

# The native build's packages (the font, FreeType's own version, and for the
# tests page_export), then the browser's.
"$root/scripts/install_deps.sh"
install_missing emscripten dpkg-dev
if [ "$mode" = --test ]; then
  install_missing chromium python3-websockets
fi

# Debian's emscripten needs Debian's node modules (acorn) whichever node
# comes first on PATH, and its own Python.
export NODE_PATH=/usr/share/nodejs
export EMSDK_PYTHON=/usr/bin/python3

# FreeType for WebAssembly, of the version that the native SDL_ttf renders
# with, so that the text has the same pixels.
. "$root/scripts/debian_source.sh"
freetype_version=$(dpkg-query -W -f='${Version}' libfreetype6)
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
cache_root=${BRACKETS_WEB_CACHE:-/var/cache/bracketings/web-deps}
cache=$cache_root/freetype-${freetype_version}_emscripten-${emscripten_version}
freetype_prefix=$cache/prefix
if [ ! -f "$freetype_prefix/lib/libfreetype.a" ]; then
  echo "Building FreeType $freetype_version for WebAssembly into $cache" >&2
  as_root mkdir -p "$cache"
  debian_source_tree freetype "$freetype_version" "$cache/source"
  rm -rf "$cache/build" "$cache/prefix.partial"
  # No compressed or colour fonts here: the programs read one TrueType file.
  emcmake cmake -S "$cache/source" -B "$cache/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$cache/prefix.partial" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >"$cache/build.log" 2>&1 ||
    { cat "$cache/build.log" >&2; exit 1; }
  { cmake --build "$cache/build" -j "$jobs" && cmake --install "$cache/build"; } >>"$cache/build.log" 2>&1 ||
    { tail -n 40 "$cache/build.log" >&2; exit 1; }
  mv "$cache/prefix.partial" "$freetype_prefix"
  rm -rf "$cache/build"
fi

# The text from glyphs made at build time: FreeType runs then, not in the page.
emcmake cmake -S "$root" -B "$site_build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$freetype_prefix" -DBRACKETS_TEXT_ENGINE=prebuilt >/dev/null
cmake --build "$site_build" -j "$jobs"
echo "The site is in $site"

case "$mode" in
  --serve)
    exec /usr/bin/python3 "$root/scripts/serve_site.py" "$site" ${PORT:+"$PORT"}
    ;;
  --test)
    "$root/scripts/build.sh" -DBRACKETS_WEB_SITE="$site"
    cd "${BUILD_DIR:-$root/build}"
    # Side by side: each test has a Chromium of its own and a server of its own.
    ctest -L browser --output-on-failure -j "$(nproc)"
    ;;
esac
