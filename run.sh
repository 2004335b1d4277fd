#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the virtual printer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
# Only the program and the tools it is used with; ./test.sh builds the rest
# in the same build directory.
scripts/build.sh build --target dazeze-adjust --target dazeze-service --target dazeze-job --target dazeze-vprinter
exec build/bin/dazeze-adjust "$@"
