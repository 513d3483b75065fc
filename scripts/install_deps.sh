#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, if any
# is missing; with package names as arguments, those instead. Uses sudo when not
# run as root.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libbenchmark-dev libboost-dev libeigen3-dev
  qt6-base-dev libqt6opengl6-dev libglu1-mesa-dev libgl1-mesa-dri qt6-translations-l10n
  xvfb xauth fonts-dejavu-core
  dpkg-dev file desktop-file-utils poppler-utils
  debootstrap xdotool x11-utils x11-apps openbox python3
  clang libclang-rt-14-dev
)
[ $# -gt 0 ] && packages=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
