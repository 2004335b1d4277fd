#!/usr/bin/env bash
# Builds the Debian package of the program and its tools with CPack.
#
#   scripts/package.sh [OUTPUT_DIR]               configure and build build-package/ (no tests, no
#                                                 benchmarks), write the .deb into OUTPUT_DIR
#                                                 (default build-package/)
#   scripts/package.sh --from BUILD_DIR OUTPUT_DIR  package a build directory that is already built,
#                                                 as it is (the package test does this)
#
# Prints the path of the .deb. Install it with `apt install ./dazeze-adjust_*.deb`.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = "--from" ]; then
  [ $# -eq 3 ] || { echo "usage: package.sh --from BUILD_DIR OUTPUT_DIR" >&2; exit 2; }
  build=$(cd "$2" && pwd)
  out=$3
else
  [ $# -le 1 ] || { echo "usage: package.sh [OUTPUT_DIR]" >&2; exit 2; }
  build=$top/build-package
  out=${1:-$build}
  "$top/scripts/build.sh" build-package -DDAZEZE_BUILD_TESTS=OFF -DDAZEZE_BUILD_BENCH=OFF
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
[ -f "$build/CPackConfig.cmake" ] || { echo "package.sh: $build is not a configured build directory" >&2; exit 1; }
# CPack's own scratch tree stays inside the output directory.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log" >&2
  exit 1
}
deb=$(ls -t "$out"/dazeze-adjust_*.deb | head -n 1)
echo "$deb"
