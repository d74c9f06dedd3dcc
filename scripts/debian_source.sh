# Sourced by the build scripts (scripts/web.sh, scripts/windows.sh): unpacks
# one version of a Debian source package (with Debian's patches applied) into
# a cache folder outside the clone, so that a later run finds it there and
# fetches nothing.
#
#   debian_source_version PACKAGE
#
# prints the version of the source package that apt would fetch (for example
# 1.2.15+dfsg2-8), and
#
#   debian_source_tree PACKAGE VERSION DESTINATION
#
# leaves the unpacked tree in DESTINATION (which must not exist yet or be a
# complete earlier unpack). The version must be one that the configured
# archives hold; when apt has no deb-src entry for it, one is added for the
# same archive and suite that the binary packages come from. Needs root, or
# sudo, for that and for installing dpkg-dev.

debian_source_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Adds deb-src entries mirroring every "deb" entry of the Debian archives
# configured here, unless apt already knows source packages from them.
debian_source_enable_deb_src() {
  local list=/etc/apt/sources.list.d/bracketings-deb-src.sources
  [ -e "$list" ] && return 0
  local entries
  # Security archives last: apt fetches a source version that several
  # archives list from the first of them, and a security archive's pool lacks
  # what it did not update.
  entries=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' 2>/dev/null |
    LC_ALL=C sort -u | awk '{ print ($2 ~ /-security$/), $0 }' | LC_ALL=C sort -s -k1,1n | cut -d' ' -f2-)
  if [ -z "$entries" ]; then
    echo "debian_source: apt lists no binary archives to take sources from (run apt-get update)" >&2
    return 1
  fi
  local text="" uri suite component
  while read -r uri suite component; do
    case "$suite" in */*) continue ;; esac  # flat repositories carry no sources
    text+="Types: deb-src"$'\n'"URIs: ${uri%/}"$'\n'"Suites: $suite"$'\n'"Components: $component"$'\n'
    text+="Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"$'\n\n'
  done <<<"$entries"
  printf '%s' "$text" | debian_source_as_root tee "$list" >/dev/null
  debian_source_as_root apt-get update -qq -o DPkg::Lock::Timeout=600
}

# Whether apt knows that version of the source package. (Not a pipe into
# grep -q, which under pipefail fails when apt-cache is cut off early.)
debian_source_known() {
  local versions
  versions=$(apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p')
  grep -qx -- "$2" <<<"$versions"
}

debian_source_version() {
  local targets
  targets=$(apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null)
  if ! grep -qx Sources <<<"$targets"; then
    debian_source_enable_deb_src || return 1
  fi
  local versions
  versions=$(apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p')
  if [ -z "$versions" ]; then
    echo "debian_source: apt knows no source package $1" >&2
    return 1
  fi
  head -n 1 <<<"$versions"
}

debian_source_tree() {
  local package=$1 version=$2 destination=$3
  if [ -f "$destination/.unpacked" ]; then
    return 0
  fi
  if ! command -v dpkg-source >/dev/null; then
    DEBIAN_FRONTEND=noninteractive debian_source_as_root apt-get install -y -qq --no-install-recommends \
      -o DPkg::Lock::Timeout=600 dpkg-dev >&2
  fi
  if ! debian_source_known "$package" "$version"; then
    debian_source_enable_deb_src
  fi
  if ! debian_source_known "$package" "$version"; then
    echo "debian_source: the archives configured here do not hold source package $package $version" >&2
    return 1
  fi
  local work
  work=$(mktemp -d "${destination%/}.XXXXXX")
  # The download runs as this user (apt warns, harmlessly, when that is root).
  if ! (cd "$work" && apt-get source -qq "$package=$version" >"$work/apt-get-source.log" 2>&1); then
    cat "$work/apt-get-source.log" >&2
    rm -rf "$work"
    echo "debian_source: apt-get source $package=$version failed" >&2
    return 1
  fi
  local tree
  tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  rm -rf "$destination"
  mv "$tree" "$destination"
  rm -rf "$work"
  touch "$destination/.unpacked"
}
