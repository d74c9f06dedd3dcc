#!/usr/bin/env bash
# Usage: scripts/windows.sh [--test | --test-flags]
# Run from a fresh Debian 12, as root or with sudo. Builds the programs for
# 64-bit Windows into build-windows/dist/ (the programs' .exe files, SDL.dll and
# times.ttf), lays them out with README.txt, LICENSE.txt and the licence
# texts of every library they carry (licenses/, from the Debian copyright
# files of the sources built) in build-windows/bracketings-VERSION-windows-x86_64/,
# and packs that folder as build-windows/bracketings-VERSION-windows-x86_64.zip.
#
# SDL 1.2, FreeType, zlib and libpng are built with the MinGW-w64 cross
# compiler from Debian's own source packages, once: they are kept in
# /var/cache/bracketings/windows-deps/<their versions>/ (BRACKETS_WINDOWS_CACHE
# moves it), so a second run builds only the project.
#
# --test then builds the Linux suite (./build) pointed at that folder and runs
# the tests labelled windows: the programs under Wine on an X server of their
# own, compared with the Linux programs.
# --test-flags prints what points the Linux suite's build at that folder and
# the zip, and does nothing else.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=debian_source.sh
. "$root/scripts/debian_source.sh"
# shellcheck source=progress.sh
. "$root/scripts/progress.sh"

run_tests=false
case "${1:-}" in
  "") ;;
  --test) run_tests=true ;;
  --test-flags) ;;
  *) echo "windows.sh: unknown option '$1' (use --test or --test-flags)" >&2; exit 2 ;;
esac

host=x86_64-w64-mingw32
# The time the linker and strip write into each program's header: the last
# commit's, not the clock's, so that a rebuild of the same sources gives the
# same bytes (and the zip of them is kept, below).
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)}
export SOURCE_DATE_EPOCH
# The win32 thread model needs no winpthread DLL beside the programs.
cross_cc=$host-gcc-win32
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
cache=${BRACKETS_WINDOWS_CACHE:-/var/cache/bracketings/windows-deps}
build_dir=$root/build-windows
dist=$build_dir/dist
version=$(sed -n 's/^project(bracketings VERSION \([^ ]*\) .*/\1/p' "$root/CMakeLists.txt")
package_name=bracketings-$version-windows-x86_64
package=$build_dir/$package_name
zip_file=$build_dir/$package_name.zip
if [ "${1:-}" = --test-flags ]; then
  echo "-DBRACKETS_WINDOWS_DIST=$dist"
  echo "-DBRACKETS_WINDOWS_ZIP=$zip_file"
  exit 0
fi
# Raise when the way the libraries are built changes, so that old builds in
# the cache are not taken for new ones.
recipe=6

install_packages() {
  "$root/scripts/install_deps.sh" g++-mingw-w64-x86-64 gcc-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine wine64 \
    dpkg-dev file make cmake pkg-config zip advancecomp fonts-liberation2
}

build_zlib() {
  local source=$1 prefix=$2 work=$3 part
  # The static library only, compiled file by file: Debian's tarball leaves
  # out the win32/ folder that zlib's own Windows makefiles need.
  mkdir -p "$work/zlib"
  for part in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
              trees uncompr zutil; do
    "$cross_cc" -O2 -Wall -c "$source/$part.c" -o "$work/zlib/$part.o"
  done
  $host-ar rcs "$work/zlib/libz.a" "$work/zlib"/*.o
  install -m 644 "$source/zlib.h" "$source/zconf.h" "$prefix/include/"
  install -m 644 "$work/zlib/libz.a" "$prefix/lib/"
  # FreeType's freetype2.pc requires it by name.
  mkdir -p "$prefix/lib/pkgconfig"
  printf '%s\n' "prefix=$prefix" 'libdir=${prefix}/lib' 'includedir=${prefix}/include' '' \
    'Name: zlib' 'Description: zlib compression library' "Version: $(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$source/zlib.h")" \
    'Libs: -L${libdir} -lz' 'Cflags: -I${includedir}' > "$prefix/lib/pkgconfig/zlib.pc"
}

build_libpng() {
  local source=$1 prefix=$2 work=$3
  mkdir -p "$work/libpng"
  # page_export only writes PNGs, through its own write function: without
  # the reading half and the stdio and simplified interfaces, libpng is a
  # third of its size (the linker cannot drop unused functions of a Windows
  # program, whose unwind tables it keeps whole), and zlib's inflate stays
  # out with them.
  printf '%s\n' 'option READ off' 'option STDIO off' 'option SIMPLIFIED_WRITE off' >"$work/libpng-options.dfa"
  (cd "$work/libpng" &&
   "$source/configure" --host=$host --prefix="$prefix" --disable-shared --enable-static \
     CC="$cross_cc" CFLAGS="-Os" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" &&
   make -j "$jobs" DFA_XTRA="$work/libpng-options.dfa" && make install DFA_XTRA="$work/libpng-options.dfa")
}

build_freetype() {
  local source=$1 prefix=$2 work=$3
  # TrueType needs none of the optional libraries but zlib (FreeType's own
  # copy of zlib would clash with libpng's).
  cmake -S "$source" -B "$work/freetype" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DBRACKETS_WINDOWS_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake --build "$work/freetype" -j "$jobs"
  cmake --install "$work/freetype"
}

build_sdl() {
  local source=$1 prefix=$2 work=$3
  mkdir -p "$work/sdl"
  # Windows' own video driver only; the programs use no sound, CD or
  # joystick. libtool drops -static-libgcc from LDFLAGS, so it rides with CC.
  (cd "$work/sdl" &&
   "$source/configure" --host=$host --prefix="$prefix" --disable-static \
     --disable-audio --disable-cdrom --disable-joystick CC="$cross_cc -static-libgcc" &&
   make -j "$jobs" && make install)
  # An import library that loads SDL.dll at the first call into it, not
  # with the programs' library: the text programs never load it
  # (platform/platform_start_windows.cpp loads it for a window).
  {
    echo "LIBRARY SDL.dll"
    echo "EXPORTS"
    $host-objdump -p "$prefix/bin/SDL.dll" | awk '/^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
      NF == 0 { table = 0 } table { print $NF }'
  } >"$work/SDL.def"
  # A table read wrong stops the build here, not at the programs' link.
  grep -qx SDL_Init "$work/SDL.def"
  $host-dlltool --input-def "$work/SDL.def" --dllname SDL.dll --output-delaylib "$prefix/lib/libSDL_delayed.a"
}

build_dependencies() {
  local prefix=$1 sdl_tree=$2 freetype_tree=$3 zlib_tree=$4 libpng_tree=$5
  local work
  work=$(mktemp -d "$cache/build.XXXXXX")
  rm -rf "$prefix"
  mkdir -p "$prefix/include" "$prefix/lib"
  # Only our prefix may answer pkg-config, never the host's .pc files; and
  # only here: the native build of the glyphs, next, needs the host's.
  local -x PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
  local -x PKG_CONFIG_PATH=
  step "building SDL 1.2, FreeType, libpng and zlib for Windows into $prefix (first run only, about a minute;" \
    "log: $prefix.log)"
  # A subshell of its own, run outside any "||" (where bash would ignore
  # set -e), so that the first failing step stops the build.
  local status
  set +e
  (
    set -e
    build_zlib "$zlib_tree" "$prefix" "$work"
    build_libpng "$libpng_tree" "$prefix" "$work"
    build_freetype "$freetype_tree" "$prefix" "$work"
    build_sdl "$sdl_tree" "$prefix" "$work"
  ) 2>&1 | tee "$prefix.log" | "${line_awk[@]}" '
    # One line per library part as it starts, so that the minute is not silent.
    /^checking build system type/ { print "  configuring " (++parts == 1 ? "libpng" : "SDL 1.2"); fflush() }
    /^-- The C compiler identification/ { print "  configuring FreeType"; fflush() }
    /^\[ *(25|50|75|100)%\] Building/ { print "  FreeType " $1 " " $2; fflush() }
    /^libtool: compile: .*SDL_video\.c/ { print "  compiling SDL 1.2"; fflush() }' >&2
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" -ne 0 ]; then
    echo "windows.sh: building the libraries failed; the end of $prefix.log:" >&2
    tail -n 30 "$prefix.log" >&2
    rm -rf "$work"
    exit 1
  fi
  rm -rf "$work"
  touch "$prefix/.complete"
}

# Every DLL that a program in the folder imports must be a part of Windows or
# lie in the folder itself: a missing one fails without a word on Windows.
check_imports() {
  local file dll missing=0
  for file in "$dist"/*.exe "$dist"/*.dll; do
    for dll in $($host-objdump -p "$file" | awk '/DLL Name:/ { print $3 }'); do
      case "${dll,,}" in
        kernel32.dll|user32.dll|gdi32.dll|msvcrt.dll|advapi32.dll|shell32.dll|winmm.dll|imm32.dll|ole32.dll| \
        oleaut32.dll|version.dll|api-ms-win-*) ;;
        *) if [ ! -f "$dist/$dll" ]; then
             echo "windows.sh: $(basename "$file") needs $dll, which is not in $dist" >&2
             missing=1
           fi ;;
      esac
    done
  done
  return "$missing"
}

# The licence texts of what the folder carries, from the Debian copyright
# files of the packages it was built from: the four source trees, the font
# and the compiler's runtimes, which are linked into the programs. The
# common licences that those files name by path come with them.
lay_out_licences() {
  local licences=$1 sdl_tree=$2 freetype_tree=$3 zlib_tree=$4 libpng_tree=$5
  mkdir -p "$licences/common-licenses"
  cp "$sdl_tree/debian/copyright" "$licences/SDL-1.2.txt"
  cp "$freetype_tree/debian/copyright" "$licences/FreeType.txt"
  cp "$libpng_tree/debian/copyright" "$licences/libpng.txt"
  cp "$zlib_tree/debian/copyright" "$licences/zlib.txt"
  cp /usr/share/doc/fonts-liberation2/copyright "$licences/Liberation-fonts.txt"
  cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$licences/MinGW-w64-runtime.txt"
  cp -L /usr/share/doc/g++-mingw-w64-x86-64-win32/copyright "$licences/GCC-runtime.txt"
  # Some names are Debian's aliases for another (GPL for GPL-3): where the
  # text is named under both, the alias points to it rather than holding
  # the same 35 KB again.
  local all named text
  all=$(grep -oh '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]' "$licences"/*.txt | sort -u)
  for named in $all; do
    [ -f "$named" ] || continue
    text=$(readlink -f "$named")
    if [ "$text" != "$named" ] && printf '%s\n' $all | grep -qxF "$text"; then
      printf '%s is %s: the same text, in the file %s beside this one.\n' \
        "$(basename "$named")" "$(basename "$text")" "$(basename "$text")" \
        >"$licences/common-licenses/$(basename "$named")"
    else
      cp -L "$named" "$licences/common-licenses/$(basename "$named")"
    fi
  done
}

# What a Windows user unpacks: one folder named as the zip, with line ends
# that Notepad shows.
lay_out_package() {
  rm -rf "$package"
  mkdir -p "$package"
  cp -p "$dist"/* "$package/"
  sed "s/@VERSION@/$version/g; s/\$/\r/" "$root/packaging/README.txt.in" >"$package/README.txt"
  sed 's/$/\r/' "$root/LICENSE" >"$package/LICENSE.txt"
  lay_out_licences "$package/licenses" "$@"
  # The zip of the very same files is kept: packing takes most of a rebuild
  # that changed nothing (the relinked programs differ only in their dates).
  local contents=$build_dir/$package_name.contents
  local now
  now=$(cd "$package" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
  if [ -f "$zip_file" ] && [ -f "$contents" ] && [ "$now" = "$(cat "$contents")" ]; then
    return 0
  fi
  rm -f "$zip_file" "$contents"
  (cd "$build_dir" && zip -q -r -X "$zip_file" "$package_name")
  # Deflated again by zopfli, whose deflate any unzip reads: 4.5% smaller
  # than zip's, 0.5% smaller than 7-Zip's (-2), for about 7 s here.
  advzip --quiet --recompress -4 "$zip_file"
  printf '%s\n' "$now" >"$contents"
}

install_packages
sdl_version=$(debian_source_version libsdl1.2)
freetype_version=$(debian_source_version freetype)
zlib_version=$(debian_source_version zlib)
libpng_version=$(debian_source_version libpng1.6)
compiler_version=$($cross_cc -dumpversion)
key="sdl-${sdl_version}_freetype-${freetype_version}_zlib-${zlib_version}_libpng-${libpng_version}"
key="${key}_gcc-${compiler_version}_recipe-$recipe"
key=${key//:/_}
prefix=$cache/$key

# The cache belongs to the machine: a user without root makes it through sudo
# and then owns it, so that the builds below run as that user.
if [ ! -w "$cache" ]; then
  as_root mkdir -p "$cache"
  as_root chown "$(id -u):$(id -g)" "$cache"
fi
# The source trees stay beside the built libraries: their licences go into
# every package.
sources=$cache/source-trees
mkdir -p "$sources"
sdl_tree=$sources/libsdl1.2-$sdl_version
freetype_tree=$sources/freetype-$freetype_version
zlib_tree=$sources/zlib-${zlib_version//:/_}
libpng_tree=$sources/libpng1.6-$libpng_version
if [ ! -f "$prefix/.complete" ] || [ ! -f "$sdl_tree/.unpacked" ] || [ ! -f "$freetype_tree/.unpacked" ] ||
   [ ! -f "$zlib_tree/.unpacked" ] || [ ! -f "$libpng_tree/.unpacked" ]; then
  step "fetching Debian's sources of SDL 1.2, FreeType, zlib and libpng (first run only)"
fi
debian_source_tree libsdl1.2 "$sdl_version" "$sdl_tree"
debian_source_tree freetype "$freetype_version" "$freetype_tree"
debian_source_tree zlib "$zlib_version" "$zlib_tree"
debian_source_tree libpng1.6 "$libpng_version" "$libpng_tree"
if [ -f "$prefix/.complete" ]; then
  step "the libraries for Windows come from the cache, $prefix"
else
  build_dependencies "$prefix" "$sdl_tree" "$freetype_tree" "$zlib_tree" "$libpng_tree"
fi

# The glyphs of times.ttf, made once by our FreeType renderer in a native
# build: the Windows programs carry them instead of FreeType (a cross build
# cannot run the tool that makes them).
host_build=$build_dir/host
mkdir -p "$host_build"
glyphs_log=$host_build/build.log
: >"$glyphs_log"
step "making the glyphs of times.ttf in a native build, $host_build"
"$root/scripts/install_deps.sh"
logged "$glyphs_log" '' cmake -S "$root" -B "$host_build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DBRACKETS_BENCHMARKS=OFF
logged "$glyphs_log" '' cmake --build "$host_build" -j "$jobs" --target prebuilt_glyphs
glyph_table=$host_build/raster/text/prebuilt_glyphs_table.cpp

export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
export PKG_CONFIG_PATH=
rm -rf "$dist"
# A build configured against other libraries keeps their paths in its cache.
if [ -f "$build_dir/CMakeCache.txt" ] && ! grep -qxF "BRACKETS_WINDOWS_DEPS:UNINITIALIZED=$prefix" "$build_dir/CMakeCache.txt"; then
  rm -f "$build_dir/CMakeCache.txt"
fi
mkdir -p "$build_dir"
log=$build_dir/build.log
: >"$log"
step "configuring the Windows build in $build_dir"
# Built for size: what a Windows user downloads is mostly code (the pages
# are the same pixels; the Wine tests compare every one).
logged "$log" '' cmake -S "$root" -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DBRACKETS_WINDOWS_DEPS="$prefix" -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF -DBRACKETS_BENCHMARKS=OFF \
  -DBRACKETS_TEXT_ENGINE=prebuilt -DBRACKETS_GLYPH_TABLE="$glyph_table"
step "building the programs for Windows (from nothing: about 30 s)"
logged "$log" '^\[ *[0-9]+%\] (Building|Linking)' cmake --build "$build_dir" -j "$jobs"
install -m 755 "$prefix/bin/SDL.dll" "$dist/"
$host-strip "$dist"/*.exe "$dist"/*.dll
check_imports
step "packing $package_name with its README.txt and licences"
lay_out_package "$sdl_tree" "$freetype_tree" "$zlib_tree" "$libpng_tree"
step "$zip_file ($(awk -v b="$(stat -c %s "$zip_file")" 'BEGIN { printf "%.1f MB", b / 1e6 }')), unpacking to $package_name/"

if "$run_tests"; then
  unset PKG_CONFIG_LIBDIR PKG_CONFIG_PATH
  mapfile -t test_flags < <("$0" --test-flags)
  BUILD_DIR=$root/build "$root/scripts/build.sh" "${test_flags[@]}"
  cd "$root/build"
  step "running the Windows tests under Wine, side by side, each in a prefix and on an X server of its own"
  ctest --no-tests=error --output-on-failure -j "$(nproc)" -L windows
fi
