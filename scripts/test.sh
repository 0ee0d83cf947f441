#!/usr/bin/env bash
# Builds everything and runs every test, checks that the modules' sources
# compile for Windows against the simulator's SDK (sdk-check.sh), runs the
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer, then runs
# every fuzz target for a short while (FUZZ_SECONDS each, 20 by default).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" --windows
"$top/scripts/build.sh" "$top/build"
ctest --test-dir "$top/build" --output-on-failure -j "$(nproc)"
"$top/scripts/sdk-check.sh"
"$top/scripts/build.sh" "$top/build-asan" -DARM_SANITIZE=ON -DARM_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$top/build-asan" --output-on-failure -j "$(nproc)"
"$top/scripts/fuzz.sh" "${FUZZ_SECONDS:-20}"
