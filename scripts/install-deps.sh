#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs to build, test and run, or,
# given package names, those (the tools of one check: clang for fuzzing,
# chromium for the site check, the benchmarks' yardstick).
# Only packages that are missing are installed; nothing happens when all are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-translations-l10n
  qt6-l10n-tools  # lrelease compiles the Czech texts at build time
  libsqlite3-dev
  libxxhash-dev  # content fingerprints of Paradox tables (the cache's freshness)
  libgtest-dev googletest
  xvfb xauth
  fonts-dejavu-core
  python3  # writes Paradox test tables (scripts/sqlite-to-paradox.py)
)
if [ $# -gt 0 ]; then packages=("$@"); fi

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
