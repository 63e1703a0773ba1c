#!/usr/bin/env bash
# Installs every Debian package the module needs to build, run and test.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang-format clang-tidy git
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-translations-l10n
  firebird3.0-server firebird3.0-server-core firebird3.0-utils firebird-dev libfbclient2
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core poppler-utils xvfb xauth locales
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The court's number formats are tested under the Brazilian locale of the
# C library, which Debian installs without generating it.
if ! locale -a 2>/dev/null | grep -qix 'pt_BR\.utf-\?8'; then
  $SUDO localedef -i pt_BR -f UTF-8 pt_BR.UTF-8
fi
