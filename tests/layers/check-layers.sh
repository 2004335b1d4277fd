#!/usr/bin/env bash
# Checks that the layers point down only: every include of a source folder
# names a folder that the folder may see, and the build's per-library include
# directories really refuse a header from above (and accept one from below,
# so that the refusal is not just a broken compiler call).
#
#   check-layers.sh SOURCE_DIR LAYERS_DIR CXX
set -uo pipefail
src=$1
layers=$2
cxx=$3
failed=0

# What each folder may include, itself first.
declare -A allowed=(
  [link]="link"
  [print]="print link"
  [adjust]="adjust print link"
  [maintenance]="maintenance print link"
  [virtual]="virtual link"
  [guide]="guide"
  [app]="app guide adjust maintenance print link"
)

for folder in "${!allowed[@]}"; do
  [ -d "$src/$folder" ] || continue
  while IFS= read -r hit; do
    included=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"${hit#*:*:}")
    if [[ " ${allowed[$folder]} " != *" $included "* ]]; then
      # The program's main() wires the virtual printer in; it is no part of the library.
      [[ $hit == "$src/app/main.cpp:"* && $included == virtual ]] && continue
      echo "layer violation: $folder includes $included: $hit"
      failed=1
    fi
  done < <(grep -rnE '#include "[a-z]+/' "$src/$folder")
done

# The core never includes Qt.
if grep -rnE '#include <Q[A-Za-z]+>|#include <Qt' "$src"/{link,print,adjust,maintenance,virtual}; then
  echo "a core folder includes Qt"
  failed=1
fi

# The compiler sees the same rule: from link, a print header is not there;
# from print, it is.
probe() { printf '#include "print/DazezeRaster.h"\n' | "$cxx" -std=c++20 -fsyntax-only -x c++ "$@" - 2>/dev/null; }
if probe -I"$layers/link"; then
  echo "the link library's include path reaches the print folder"
  failed=1
fi
if ! probe -I"$layers/print" -I"$layers/link"; then
  echo "the print library's include path does not reach its own folder"
  failed=1
fi

[ "$failed" = 0 ] && echo "layers point down only"
exit "$failed"
