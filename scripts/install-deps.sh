#!/usr/bin/env bash
# Installs from Debian's packages everything the build, the tests and the examples need.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libxkbcommon-dev
  gfortran
  clang libclang-rt-14-dev
  python3 python3-numpy python3-scipy python3-mpmath
  xvfb xauth openbox libxcb1-dev
  shared-mime-info desktop-file-utils xdg-user-dirs
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
