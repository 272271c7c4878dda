#!/usr/bin/env bash
# Builds the Debian package as it is installed: a release build of the program
# alone (no tests, no benchmarks) in build-package/, compiled and linked with
# Debian's hardening flags, packed by CPack. Prints the path of the .deb.
# Run after scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBILLPRINT_BUILD_TESTS=OFF -DBILLPRINT_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" >&2
rm -f "$build"/billprintqzmw_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
echo "$build"/billprintqzmw_*.deb
