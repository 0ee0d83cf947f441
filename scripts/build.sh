#!/usr/bin/env bash
# Configures and builds one of the CMake presets (CMakePresets.json):
# build.sh PRESET, e.g. default (build/), asan (build-asan/), demo.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset "$1" >/dev/null
cmake --build --preset "$1" -j "$(nproc)"
