#!/usr/bin/env bash
# Usage: scripts/web.sh                           build the static site into build-web/site/
#        scripts/web.sh --serve [--host ADDRESS]  build it, then serve it on 127.0.0.1, or on ADDRESS
#                                                 (PORT, default 8000 or a free one)
#        scripts/web.sh --test                    build it and the native programs (build/), then run the
#                                                 browser tests
#        scripts/web.sh --test-flags              print what configures build/ for the browser tests
#
# Run from a clone on Debian 12, as root (or with sudo): installs what is
# missing (Debian's emscripten and, for the tests, chromium), builds FreeType
# for WebAssembly from Debian's source of the same version as the native
# library, and fetches the closure compiler from npm, both cached in
# /var/cache/bracketings/web-deps (BRACKETS_WEB_CACHE) so that later runs
# reuse them, and builds the programs with their pages.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-build}
host=127.0.0.1
case "$mode" in
  build|--test|--test-flags) [ "$#" -le 1 ] || { echo "web.sh: unexpected argument '$2'" >&2; exit 2; } ;;
  --serve)
    if [ "$#" -eq 3 ] && [ "$2" = --host ] && [ -n "$3" ]; then
      host=$3
    elif [ "$#" -ne 1 ]; then
      echo "web.sh: --serve takes only --host ADDRESS" >&2; exit 2
    fi ;;
  *) echo "web.sh: unknown option '$mode' (use --serve [--host ADDRESS] or --test, or nothing to build only)" >&2
     exit 2 ;;
esac
site_build=$root/build-web
site=$site_build/site
if [ "$mode" = --test-flags ]; then
  echo "-DBRACKETS_WEB_SITE=$site"
  exit 0
fi
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
# shellcheck source=progress.sh
. "$root/scripts/progress.sh"

# The native build's packages (the font, FreeType's own version, and for the
# tests page_export), and the browser's.
if [ "$mode" = --test ]; then
  "$root/scripts/install_deps.sh" emscripten dpkg-dev chromium python3-websockets
else
  "$root/scripts/install_deps.sh" emscripten dpkg-dev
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
  as_root mkdir -p "$cache"
  step "fetching Debian's FreeType $freetype_version source (first run only)"
  debian_source_tree freetype "$freetype_version" "$cache/source"
  rm -rf "$cache/build" "$cache/prefix.partial"
  : >"$cache/build.log"
  step "building FreeType for WebAssembly into $cache (first run only, about 10 s)"
  # No compressed or colour fonts here: the programs read one TrueType file.
  logged "$cache/build.log" '' emcmake cmake -S "$cache/source" -B "$cache/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$cache/prefix.partial" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  logged "$cache/build.log" '^\[ *[0-9]+%\] Building' cmake --build "$cache/build" -j "$jobs"
  logged "$cache/build.log" '' cmake --install "$cache/build"
  mv "$cache/prefix.partial" "$freetype_prefix"
  rm -rf "$cache/build"
fi

# The closure compiler, which minifies the windowed programs' script: the
# release that this emscripten was made with, from npm, since Debian's is
# years too old for the script it writes. The native build of it, which
# needs no Java; kept in the cache beside FreeType.
closure_version=20220104.0.0
closure_prefix=$cache_root/closure-compiler-$closure_version
closure_compiler=$closure_prefix/node_modules/google-closure-compiler-linux/compiler
if [ ! -x "$closure_compiler" ]; then
  command -v npm >/dev/null || "$root/scripts/install_deps.sh" npm
  as_root rm -rf "$closure_prefix.partial"
  as_root mkdir -p "$closure_prefix.partial"
  step "fetching the closure compiler $closure_version from npm into $closure_prefix (first run only)"
  logged "$closure_prefix.partial/install.log" '' as_root npm install --prefix "$closure_prefix.partial" --no-save \
    --no-audit --no-fund --ignore-scripts "google-closure-compiler-linux@$closure_version"
  as_root mv "$closure_prefix.partial" "$closure_prefix"
fi

# The site holds what this build makes, nothing left from an older one (a
# program's own .js and .wasm from before the windowed programs shared one
# module would still be served, and counted below). Only a change to the
# build's own files can leave such a file, so only then is the folder made
# again, linking what it holds anew (some seconds, with the closure
# compiler); the stamp is the last build that succeeded.
stamp=$site_build/site-built.stamp
if [ ! -f "$stamp" ] || [ -n "$(find "$root" -path "$root/build*" -prune -o \( -name CMakeLists.txt -o -name '*.cmake' \) \
    -newer "$stamp" -print -quit)" ]; then
  rm -rf "$site"
fi
mkdir -p "$site_build"
log=$site_build/build.log
: >"$log"
step "configuring the site's build in $site_build"
# The text from glyphs made at build time: FreeType runs then, not in the page.
logged "$log" '' emcmake cmake -S "$root" -B "$site_build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$freetype_prefix" -DBRACKETS_TEXT_ENGINE=prebuilt \
  -DBRACKETS_CLOSURE_COMPILER="$closure_compiler"
step "building the programs for WebAssembly (from nothing: about 10 s)"
logged "$log" '^\[ *[0-9]+%\] (Building|Linking)' cmake --build "$site_build" -j "$jobs"
touch "$stamp"
# The size that docs/costs.md gives, the glyph files of every text size included.
site_bytes=$(find "$site" -type f -exec cat {} + | wc -c)
site_gzipped=0
while IFS= read -r -d '' file; do
  site_gzipped=$((site_gzipped + $(gzip -9c "$file" | wc -c)))
done < <(find "$site" -type f -print0)
step "the site is in $site: $(awk -v b="$site_bytes" -v g="$site_gzipped" \
  'BEGIN { printf "%.1f MB (%.1f MB gzipped)", b / 1e6, g / 1e6 }')"

case "$mode" in
  --serve)
    exec /usr/bin/python3 "$root/scripts/serve_site.py" "$site" ${PORT:+"$PORT"} --host "$host"
    ;;
  --test)
    "$root/scripts/build.sh" "$("$0" --test-flags)"
    cd "${BUILD_DIR:-$root/build}"
    step "running the browser tests in a headless Chromium, side by side, each with a Chromium and a server of its own"
    ctest --no-tests=error -L browser --output-on-failure -j "$(nproc)"
    ;;
esac
