#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and
# this machine lacks, and the packages named as arguments (what one script
# alone needs). Safe to run again: installed packages are skipped.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libbenchmark-dev
  libsdl1.2-compat-dev libsdl-ttf2.0-dev libfreetype-dev fonts-liberation2
  libpng-dev
  xvfb libx11-dev libxtst-dev
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

# shellcheck source=progress.sh
. "$(dirname "${BASH_SOURCE[0]}")/progress.sh"
# Another apt or dpkg (an unattended upgrade, a second build) may hold the
# locks for a while: wait for it rather than fail at once.
lock_wait=(-o DPkg::Lock::Timeout=600)
log=$(mktemp "${TMPDIR:-/tmp}/bracketings-apt.XXXXXX.log")
step "installing from Debian, with what they need (first run only, a few minutes): ${missing[*]}"
logged "$log" '^Reading package lists' as_root apt-get -q "${lock_wait[@]}" update
# Each package as apt fetches it and sets it up; without apt-utils debconf
# would say on each run that it delays their configuration, which is noise.
logged "$log" '^(Get:|Setting up )' as_root env DEBIAN_FRONTEND=noninteractive DEBCONF_NOWARNINGS=yes \
  apt-get -q "${lock_wait[@]}" install -y --no-install-recommends "${missing[@]}"
rm -f "$log"
