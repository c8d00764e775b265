#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and
# the fi_FI.UTF-8 locale (a "," decimal separator) that the settings tests use
# to show that stored numbers never follow the user's regional format.
# Only what is missing is installed, so running it again is cheap and safe.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache python3
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-svg-dev
  zlib1g-dev libzip-dev
  libxkbcommon-dev libxkbcommon-x11-dev xkb-data
  libx11-dev libxi-dev libxtst-dev libxss-dev libxcb1-dev libxcb-shape0-dev libxcb-shm0-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev time
  fonts-dejavu-core fonts-noto-core xvfb xdotool x11-utils trayer qpdf poppler-utils valgrind
  locales help2man desktop-file-utils appstream
)
# The typing tests' PDF import reads text layers through poppler; .doc files
# are read through antiword (without it the import says so and its test is
# skipped).
PACKAGES+=(libpoppler-cpp-dev antiword)
# The monitor's screen-lock tests run a private session bus with a fake
# screen saver on it (without dbus-daemon they are skipped).
PACKAGES+=(dbus-daemon)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
need_root() {
  if [ "$(id -u)" -ne 0 ] && [ -z "$SUDO" ]; then
    if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
      echo "setup: need root or sudo to install: $*" >&2; exit 1
    fi
  fi
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  need_root "${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# "locale -a" lists it as fi_FI.utf8.
if ! locale -a 2>/dev/null | grep -qix 'fi_FI\.utf-\?8'; then
  echo "setup: generating the fi_FI.UTF-8 locale"
  need_root "the fi_FI.UTF-8 locale"
  # Listed in locale.gen, so that a later locale-gen keeps it.
  if [ -f /etc/locale.gen ] && ! grep -qx 'fi_FI.UTF-8 UTF-8' /etc/locale.gen; then
    if grep -qx '# *fi_FI.UTF-8 UTF-8' /etc/locale.gen; then
      $SUDO sed -i 's/^# *fi_FI.UTF-8 UTF-8$/fi_FI.UTF-8 UTF-8/' /etc/locale.gen
    else
      echo 'fi_FI.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
  fi
  $SUDO localedef -i fi_FI -f UTF-8 fi_FI.UTF-8
fi
