#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal
# build, once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

export QT_QPA_PLATFORM=offscreen

# The tests are on by default; saying so keeps a build directory configured
# without them by hand from silently running none.
scripts/build.sh build -DDAZEZE_BUILD_TESTS=ON
ctest --test-dir build --label-exclude bench --output-on-failure -j2

scripts/build.sh build-asan -DDAZEZE_SANITIZE=ON -DDAZEZE_BUILD_BENCH=OFF -DDAZEZE_BUILD_TESTS=ON
ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --label-exclude bench --output-on-failure -j2
echo "All tests passed (normal and sanitizer builds)."
