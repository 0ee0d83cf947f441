#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang in build-fuzz and runs each one
# for SECONDS (default 20): fuzz.sh [SECONDS [TARGET...]]. Each target starts
# from its seeds in fuzz/corpus/TARGET, with the words in
# fuzz/dict/TARGET.dict, and keeps what it finds in build-fuzz/corpus/TARGET.
# A crash leaves its input in build-fuzz/crashes/TARGET and makes the script
# fail once every target has run. The fuzzers' output goes to
# build-fuzz/logs/TARGET.log. FUZZ_BUILD names another build folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shift || true
build=${FUZZ_BUILD:-$top/build-fuzz}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scenario module_arm_scenario vessel_config mesh script input_box
  module_arm_input_box resource_script)

"$top/scripts/install-deps.sh" --fuzz
cmake -S "$top" --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target fuzzers -j "$(nproc)"

# The targets write their files many times a second: into memory where the
# machine has it.
[ -w /dev/shm ] && export TMPDIR=${TMPDIR:-/dev/shm}
# Reports without the allocation stack run a tenth faster; a crash's input
# played again (the fuzzer with the input as its argument) shows it in full.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}
# fontconfig's caches, which cairo's text loads, live until the process ends.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/tests/sanitizer/lsan.supp:print_suppressions=0}

failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target" crashes="$build/crashes/$target/" log="$build/logs/$target.log"
  mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
  dict=()
  [ -f "$top/fuzz/dict/$target.dict" ] && dict=(-dict="$top/fuzz/dict/$target.dict")
  status=0
  # A run that stops for more than 25 s on one input has hung. The plain
  # schedule runs about twice as many inputs a second as the entropic one,
  # whose bookkeeping outweighs these targets' own work.
  "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=25 -entropic=0 -print_final_stats=1 \
    "${dict[@]}" -artifact_prefix="$crashes" "$corpus" "$top/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then
    echo "$target: ${runs:-?} runs in ${seconds} s, no crash"
  else
    echo "$target: FAILED after ${runs:-?} runs; input in $crashes, output in $log:"
    grep -m 5 -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|the host)' "$log" | sed 's/^/  /' || true
    failed+=("$target")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "crashed: ${failed[*]}"; exit 1; }
