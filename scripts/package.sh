#!/usr/bin/env bash
# Builds the three Debian packages (korvala-coursewright, korvala-strikewise,
# korvala-data) into build/packages, takes the screenshots the AppStream
# metadata names into build/screenshots, and runs lintian over the packages
# when it is installed. Install them with: apt-get install ./build/packages/*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh >&2
# dpkg-shlibdeps works out the packages' library dependencies.
if ! command -v dpkg-shlibdeps >/dev/null 2>&1; then
  echo "package: installing dpkg-dev for dpkg-shlibdeps" >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends dpkg-dev >&2
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build -j "$(nproc)" --target coursewright coursewright-cli tallyhawk program_icon_files manual_pages debian_changelog
QT_QPA_PLATFORM=offscreen cmake --build build --target screenshots >/dev/null

rm -rf build/packages
(cd build && cpack -G DEB -B "$PWD/packages" >/dev/null)
rm -rf build/packages/_CPack_Packages
ls -1 build/packages/*.deb

if command -v lintian >/dev/null 2>&1; then
  # Errors fail the script; warnings are printed for the record.
  lintian --fail-on error build/packages/*.deb
else
  echo "package: lintian is not installed; the packages were not checked" >&2
fi
