#!/usr/bin/env bash
# Installs the build into a scratch folder, with `cmake --install` into a
# prefix or as the Debian package `cpack -G DEB` makes, unpacked, and runs the
# demonstration with the installed runner from a working folder of its own and
# without --root: it must find its host library, its modules and its data root
# from where it is installed, and say the project's version.
#
#   installed_demo.sh prefix|package BUILD_DIR VERSION LIBRARY_DIR SCRATCH
#
# LIBRARY_DIR is where the host library and the modules are installed, under
# the prefix (lib/x86_64-linux-gnu/armsim).
set -euo pipefail
form=$1 build=$2 version=$3 library_dir=$4 scratch=$5

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch/work"
case "$form" in
  prefix)
    prefix=$scratch/prefix
    cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"
    ;;
  package)
    deb=$scratch/armsim_${version}_$(dpkg --print-architecture).deb
    (cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >cpack.log)
    [ -f "$deb" ] || fail "cpack made no $deb: $(ls "$scratch")"
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libc6 libstdc++6 libcairo2 libpng16-16; do
      grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
    done
    dpkg-deb -x "$deb" "$scratch/unpacked"
    prefix=$scratch/unpacked/usr
    ;;
  *) fail "unknown form $form" ;;
esac

# The runner knows its place by its resolved path.
prefix=$(realpath "$prefix")
root=$prefix/share/armsim
armsim=$prefix/bin/armsim
host_library=$(realpath "$prefix/$library_dir/libarmhost.so")
for binary in "$armsim" "$root/Modules/libTavrikD.so" "$root/Modules/libOstrel.so"; do
  found=$(ldd "$binary" | sed -n 's/^\s*libarmhost\.so => \(.*\) (0x.*$/\1/p')
  [ -n "$found" ] && [ "$(realpath "$found")" = "$host_library" ] ||
    fail "$binary finds the host library at '$found', not $host_library"
done

[ "$("$armsim" --version)" = "armsim $version" ] || fail "--version says '$("$armsim" --version)'"

cd "$scratch/work"
"$armsim" run TavrikStation --script "$root/Scripts/TavrikDemo.txt" --save saved.scn --log armsim.log \
  >out.txt 2>err.txt || fail "the run failed with status $?: $(cat err.txt)"
grep -q '^Arm:Tavrik$' saved.scn || fail "the saved scenario has no arm"
grep -q "Scenario $root/Scenarios/TavrikStation.scn loaded" armsim.log ||
  fail "the scenario did not come from $root: $(head -5 armsim.log)"
echo "$form: installed in $prefix, ran the demonstration from $root"
