#!/usr/bin/env bash
# Checks that the modules build for the simulator on Windows, as far as Linux
# can: every source file of framework/ (with kinematics/), tavrik/ and ostrel/ is compiled (syntax
# only, warnings on, none allowed) for a Windows target against the simulator's
# SDK headers, without our stand-in host's headers, and every resource script
# of the arms is compiled by windres. The mesh generator, which the Windows
# build runs to make the meshes, is compiled and linked into a Windows program
# with MinGW-w64 against the same headers.
#
#   sdk-check.sh [SDK_DIR]
#
# SDK_DIR is the simulator's SDK folder, the one holding include/: the argument,
# else ORBITER_SDK_DIR, else ../shared/simulator-sdk beside the project. Without
# it the check is skipped, except under CI=true, where that fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
sdk=$(realpath -m "${1:-${ORBITER_SDK_DIR:-$top/../shared/simulator-sdk}}")
eigen=${EIGEN3_INCLUDE_DIR:-/usr/include/eigen3}
mingw=x86_64-w64-mingw32-g++-posix

if [ ! -d "$sdk/include" ]; then
  if [ "${CI:-}" = true ]; then
    echo "sdk-check: no SDK headers in $sdk/include" >&2
    exit 1
  fi
  echo "sdk-check: skipped, no SDK headers in $sdk/include"
  exit 0
fi

for tool in clang++ $mingw x86_64-w64-mingw32-windres; do
  if ! command -v "$tool" >/dev/null; then
    echo "sdk-check: no $tool (scripts/install-deps.sh --windows installs it)" >&2
    exit 1
  fi
done

# The MinGW C++ library and Windows headers, as MinGW's g++ searches them, but
# not gcc's own intrinsics headers: clang brings its own, and the two clash.
mingw_includes() {
  local gcc_dir dir
  gcc_dir=$(realpath "$(dirname "$($mingw -print-libgcc-file-name)")")
  $mingw -xc++ -E -v - </dev/null 2>&1 |
    sed -n '/^#include <...> search starts here:/,/^End of search list/s/^ //p' |
    while read -r dir; do
      dir=$(realpath "$dir")
      [ "$dir" = "$gcc_dir/include" ] || [ "$dir" = "$gcc_dir/include-fixed" ] || echo "$dir"
    done
}

system_includes=()
while read -r dir; do
  system_includes+=(-isystem "$dir")
done < <(mingw_includes)
system_includes+=(-isystem "$sdk/include" -isystem "$eigen")

# The SDK's headers are system headers, so the warnings are our files' own.
# compile FILE [DEFINITION...]
compile() {
  clang++ --target=x86_64-w64-mingw32 -fsyntax-only -nostdinc++ -fms-extensions -std=c++17 -Wall -Wextra \
    -ferror-limit=0 "${system_includes[@]}" -I "$top/framework" -I "$top/framework/kinematics" -I "$top/interfaces" \
    -I "$(dirname "$1")" "${@:2}" "$1" 2>&1
}

compile_resources() {
  x86_64-w64-mingw32-windres -I "$top/framework" -I "$(dirname "$1")" -i "$1" -o /dev/null -O coff 2>&1
}

files=0 sound_files=0 errors=0 warnings=0
# check_source FILE [DEFINITION...]: compiles it and counts what it says.
check_source() {
  local status=0 output file_errors
  output=$(compile "$@") || status=$?
  [ -n "$output" ] && echo "$output"
  file_errors=$(grep -cE '^[^ ].*: (fatal )?error: ' <<<"$output" || true)
  # A compiler that fails without saying so still fails the file.
  [ "$status" -ne 0 ] && [ "$file_errors" -eq 0 ] && file_errors=1
  errors=$((errors + file_errors))
  warnings=$((warnings + $(grep -cE '^[^ ].*: warning: ' <<<"$output" || true)))
}

# The Windows build makes the modules without the sound service's library
# unless it is given one (framework/sound_connection.h): every file is
# compiled as the build without it has it, and the files that connect to the
# service once more as the build with it.
shopt -s nullglob
sources=("$top"/framework/*.cpp "$top"/framework/kinematics/*.cpp "$top"/tavrik/*.cpp "$top"/ostrel/*.cpp)
for source in "${sources[@]}"; do
  files=$((files + 1))
  check_source "$source" -DARM_SOUND_SERVICE_ABSENT
done
for source in $(grep -l '"sound_connection.h"' "${sources[@]}"); do
  sound_files=$((sound_files + 1))
  check_source "$source" -DARM_SOUND_SERVICE_DLL='"OrbiterSound.dll"'
done

scripts=0
resource_scripts=("$top"/tavrik/*.rc "$top"/ostrel/*.rc)
[ ${#resource_scripts[@]} -eq 0 ] && echo "sdk-check: no resource scripts in tavrik/ or ostrel/, none compiled"
for script in "${resource_scripts[@]}"; do
  scripts=$((scripts + 1))
  if ! output=$(compile_resources "$script"); then
    errors=$((errors + 1))
    output+=$'\n'"$script: error: windres failed"
  fi
  [ -n "$output" ] && echo "$output"
done

# The generator is a program of its own: standard C++ and the SDK's vector
# types, nothing of Windows itself.
meshgen_exe=$(mktemp --suffix=.exe)
trap 'rm -f "$meshgen_exe"' EXIT
status=0
output=$($mingw -std=c++17 -O2 -Wall -Wextra -static -I "$top/tools/meshgen" -I "$top" -isystem "$sdk/include" \
  "$top"/tools/meshgen/*.cpp -o "$meshgen_exe" 2>&1) || status=$?
[ -n "$output" ] && echo "$output"
meshgen_errors=$(grep -cE '^[^ ].*: (fatal )?error: ' <<<"$output" || true)
[ "$status" -ne 0 ] && [ "$meshgen_errors" -eq 0 ] && meshgen_errors=1
errors=$((errors + meshgen_errors))
warnings=$((warnings + $(grep -cE '^[^ ].*: warning: ' <<<"$output" || true)))
linked=$([ "$status" -eq 0 ] && echo "linked" || echo "did not link")

echo "sdk-check ($sdk): compiled $files source files ($sound_files also with the sound service), $scripts resource scripts; the mesh generator $linked;" \
  "$errors errors, $warnings warnings"
[ "$errors" -eq 0 ] && [ "$warnings" -eq 0 ]
