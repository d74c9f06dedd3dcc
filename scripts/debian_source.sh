# Fetching Debian source packages into a cache keyed by their versions.
# Source this file (bash); it defines functions only. Must run as root.
#
#   ensure_deb_src                 adds deb-src beside the deb entries if apt has none
#   debian_source_version PACKAGE  the version apt would fetch, e.g. 1.2.15+dfsg2-8
#   fetch_debian_source PACKAGE DIR
#                                  unpacks the source (Debian's patches applied) under
#                                  DIR/PACKAGE-VERSION once, and prints the path of the
#                                  unpacked tree; a second call only prints it.

# The deb-src entries point at the same archives and suites as the deb ones,
# so the sources match the binary packages installed from them.
ensure_deb_src() {
    if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
        return 0
    fi
    local list=/etc/apt/sources.list.d/bracketings-deb-src.sources
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        # deb822: repeat each stanza that has Types: deb, as deb-src.
        awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types:([^\n]* )?deb( |\n|$)/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
            /etc/apt/sources.list.d/debian.sources > "$list.tmp"
        mv "$list.tmp" "$list"
    else
        local one=/etc/apt/sources.list.d/bracketings-deb-src.list
        grep -h '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
            grep -v 'deb-src' | sed 's/^deb /deb-src /' | sort -u > "$one.tmp"
        mv "$one.tmp" "$one"
    fi
    apt-get -o DPkg::Lock::Timeout=600 update -qq
}

debian_source_version() {
    apt-cache showsrc --only-source "$1" 2>/dev/null | awk '$1 == "Version:" { print $2; exit }'
}

fetch_debian_source() {
    local package=$1 dir=$2 version
    version=$(debian_source_version "$package")
    if [ -z "$version" ]; then
        echo "debian_source.sh: apt knows no source package '$package' (is there a deb-src entry?)" >&2
        return 1
    fi
    local place="$dir/$package-$version"
    if [ ! -f "$place/.unpacked" ]; then
        rm -rf "$place"
        mkdir -p "$place"
        if ! (cd "$place" && apt-get source -qq "$package=$version") > "$place.log" 2>&1; then
            echo "debian_source.sh: apt-get source $package=$version failed; the end of $place.log:" >&2
            tail -n 20 "$place.log" >&2
            return 1
        fi
        touch "$place/.unpacked"
    fi
    # The one directory that dpkg-source made.
    local tree
    tree=$(find "$place" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    if [ -z "$tree" ]; then
        echo "debian_source.sh: unpacking '$package' left no source tree in $place" >&2
        return 1
    fi
    echo "$tree"
}
