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

if [ "$(id -u)" -ne 0 ]; then
  sudo=sudo
else
  sudo=
fi
# Another apt or dpkg (an unattended upgrade, a second build) may hold the
# locks for a while: wait for it rather than fail at once.
lock_wait=(-o DPkg::Lock::Timeout=600)
echo "Installing: ${missing[*]}" >&2
$sudo apt-get "${lock_wait[@]}" update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends \
  "${missing[@]}" >&2
