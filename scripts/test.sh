#!/usr/bin/env bash
# Builds everything and runs every test, checks that the modules' sources
# compile for Windows against the simulator's SDK (sdk-check.sh), runs the
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer, then runs
# every fuzz target for a short while (FUZZ_SECONDS each, 20 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests --console --windows
scripts/build.sh default
ctest --preset default -j "$(nproc)"
scripts/sdk-check.sh
scripts/build.sh asan
ctest --preset asan -j "$(nproc)"
scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
