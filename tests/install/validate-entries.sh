#!/usr/bin/env bash
# Validates the desktop entry or the AppStream metainfo with the freedesktop
# tools; exits 77 (skipped) when the tool is not installed.
#
#   validate-entries.sh desktop FILE | metainfo FILE
set -uo pipefail
kind=$1
file=$2
case $kind in
  desktop) tool=desktop-file-validate; command=(desktop-file-validate "$file") ;;
  metainfo) tool=appstreamcli; command=(appstreamcli validate --no-net --pedantic "$file") ;;
  *) echo "unknown kind $kind"; exit 2 ;;
esac
if ! command -v "$tool" >/dev/null 2>&1; then
  echo "$tool is not installed: skipped"
  exit 77
fi
output=$("${command[@]}" 2>&1)
status=$?
echo "$output"
# desktop-file-validate exits 0 on hints too; a warning or error line is a failure all the same.
if [ "$status" -ne 0 ] || grep -qE '^[^ ]+: (error|warning):' <<<"$output"; then
  echo "FAIL: $tool finds fault with $file"
  exit 1
fi
