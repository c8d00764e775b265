#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Only missing packages are installed, so running it again is cheap and safe.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  zlib1g-dev libzip-dev
  libxkbcommon-dev libxkbcommon-x11-dev xkb-data
  libx11-dev libxi-dev libxtst-dev libxcb1-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev time
  fonts-dejavu-core xvfb xdotool qpdf poppler-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
