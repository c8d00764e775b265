#!/usr/bin/env bash
# Set-up, build, then start the course editor on a writable installation.
#
# The first run copies the sample installation (data/install) to
#   ${XDG_DATA_HOME:-~/.local/share}/korvala/install
# and later runs reuse that copy, so the author's changes stay. The editor
# runs with KORVALA_ROOT pointing there.
#
# Without a display the editor loads everything offscreen, saves a PNG
# screenshot of its main window, prints the screenshot's path and what it
# loaded, and ends.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh >&2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target coursewright coursewright-cli tallyhawk >&2

data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
install_dir="$data_home/korvala/install"
if [ ! -d "$install_dir" ]; then
  mkdir -p "$(dirname "$install_dir")"
  tmp_dir="$(mktemp -d "$data_home/korvala/install.XXXXXX")"
  # Copied under a temporary name first: a copy cut short is never taken for a complete one.
  if ! { cp -R data/install/. "$tmp_dir/" && chmod -R u+w "$tmp_dir" && mv "$tmp_dir" "$install_dir"; }; then
    rm -rf "$tmp_dir"
    echo "run: cannot copy the sample installation to $install_dir" >&2
    exit 1
  fi
  echo "run: sample installation copied to $install_dir" >&2
fi
export KORVALA_ROOT="$install_dir"

program=build/src/apps/coursewright/coursewright
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
  export QT_QPA_PLATFORM=offscreen
  exec "$program" --screenshot "$data_home/korvala/coursewright-screenshot.png"
fi
exec "$program" "$@"
