#!/usr/bin/env bash
# Configures and builds one build directory:
#   build.sh DIR [CMAKE OPTIONS...] [--target TARGET]...
# With --target, only those targets (and what they need) are built.
set -euo pipefail
dir=$1
shift
configure=()
targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = --target ]; then
    targets+=(--target "$2")
    shift 2
  else
    configure+=("$1")
    shift
  fi
done
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" >/dev/null
cmake --build "$top/$dir" "${targets[@]}"
