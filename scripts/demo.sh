#!/usr/bin/env bash
# Builds the project and flies the station arm through the example scenario.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" "$top/build"
out="$top/build/demo"
mkdir -p "$out"
cd "$out"
"$top/build/bin/armsim" run TavrikStation --script "$top/build/root/Scripts/TavrikDemo.txt" \
  --save "$out/TavrikStation-saved.scn" --log "$out/armsim.log"
