#!/usr/bin/env bash
# Renders the windows to PNG files under a virtual X display:
#   scripts/screenshot.sh [OUTDIR]   (default: screenshots/)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/screenshots}
"$top/scripts/setup.sh"
"$top/scripts/build.sh" build
xvfb-run -a -s "-screen 0 1280x1024x24" "$top/build/bin/dazeze-screenshots" "$out"
