#!/usr/bin/env bash
# Checks the add-on the build assembled, as the simulator will read it once a
# user has unpacked it into the simulator's folder: nothing outside the
# simulator's own folders, every file of the tree in the zip, every mesh and
# module a vessel config names and every class a scenario names there; and
# every scenario loads in the host from the tree, with the build's modules,
# finding every mesh. Then it checks that the same checks find each kind of
# fault, on broken copies of the tree.
#
#   addon_tree.sh TREE ZIP ARMSIM MODULES SCRATCH
#
# MODULES is the folder of the build's modules (libNAME.so), which stand for
# the Windows build's Modules/NAME.dll.
set -euo pipefail
tree=$1 zip=$2 armsim=$3 modules=$4 scratch=$5
scenario_folder="Scenarios/Station Arms"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The value of a config's `Tag = value` line (tag in any case, `;` comment).
config_value() {
  sed -n "s/^[[:space:]]*$2[[:space:]]*=[[:space:]]*\([^;[:space:]]*\).*/\1/Ip" "$1" | head -1
}

# The file `name` (`\` separating folders) in `folder`, found as the simulator
# finds it, in any case; nothing when there is none.
find_in() {
  find "$1" -ipath "$1/${2//\\//}$3" -type f | head -1
}

# The classes of a scenario's vessels: each header line in BEGIN_SHIPS,
# NAME:CLASS, or NAME alone when the class has the vessel's name.
scenario_classes() {
  awk '/^BEGIN_SHIPS/ { ships = 1; next } /^END_SHIPS/ { ships = 0 }
    ships && /^[^ \t]/ && $0 != "END" { n = split($0, part, ":"); print part[n] }' "$1"
}

# Says what is wrong with the tree `$1`, one line a fault; nothing if nothing is.
tree_faults() {
  local root=$1 file config mesh module scenario class
  while IFS= read -r file; do
    case "$file" in
      Config/Vessels/*.cfg | Meshes/*.msh | "$scenario_folder"/*.scn | Doc/*.html | Modules/*.dll) ;;
      *) echo "$file lies outside the simulator's folders" ;;
    esac
  done < <(cd "$root" && find . -type f | sed 's|^\./||' | sort)
  for config in "$root"/Config/Vessels/*.cfg; do
    mesh=$(config_value "$config" MeshName)
    if [ -n "$mesh" ] && [ -z "$(find_in "$root/Meshes" "$mesh" .msh)" ]; then
      echo "${config#"$root"/} names the mesh $mesh, which is not in Meshes/"
    fi
    module=$(config_value "$config" Module)
    if [ -n "$module" ] && [ -z "$(find_in "$root/Modules" "$module" .dll)" ] &&
      [ ! -f "$modules/lib$module.so" ]; then
      echo "${config#"$root"/} names the module $module, which is not built"
    fi
  done
  for scenario in "$root/$scenario_folder"/*.scn; do
    while IFS= read -r class; do
      [ -n "$(find_in "$root/Config/Vessels" "$class" .cfg)" ] ||
        echo "${scenario#"$root"/} has a vessel of the class $class, which has no config"
    done < <(scenario_classes "$scenario")
  done
}

rm -rf "$scratch"
mkdir -p "$scratch"

# The tree as built.
[ -f "$tree/Doc/StationArms.html" ] || fail "the tree has no manual"
ls "$tree/$scenario_folder"/*.scn >/dev/null 2>&1 || fail "the tree has no scenarios in $scenario_folder"
faults=$(tree_faults "$tree")
[ -z "$faults" ] || fail "$faults"
diff <(cd "$tree" && find . -type f | sed 's|^\./||' | sort) <(unzip -Z1 "$zip" | grep -v '/$' | sort) ||
  fail "the zip does not hold the tree's files"

# The simulator's view: each scenario from the tree, with the build's modules.
root=$scratch/root
cp -r "$tree" "$root"
ln -s "$(realpath "$modules")" "$root/Modules"
for scenario in "$root/$scenario_folder"/*.scn; do
  name=$(basename "$scenario" .scn)
  "$armsim" run "$scenario" --root "$root" --no-sound --strict --log "$scratch/$name.log" >/dev/null 2>&1 ||
    fail "$name does not run from the tree: $(cat "$scratch/$name.log")"
  ! grep -E "not found|Could not" "$scratch/$name.log" || fail "$name misses files of the tree"
done

# Each kind of fault, in a copy of the tree, is found and named.
broken=$scratch/broken
while IFS='|' read -r mutation expected; do
  rm -rf "$broken"
  cp -r "$tree" "$broken"
  (cd "$broken" && eval "$mutation")
  faults=$(tree_faults "$broken")
  grep -qF "$expected" <<<"$faults" || fail "after '$mutation' the check says '$faults', not '$expected'"
done <<'CASES'
touch Scripts.txt|Scripts.txt lies outside the simulator's folders
mkdir Scenarios/Other && cp "Scenarios/Station Arms/TavrikStation.scn" Scenarios/Other/|Scenarios/Other/TavrikStation.scn lies outside
rm Meshes/Payload.msh|Config/Vessels/Payload.cfg names the mesh Payload, which is not in Meshes/
sed -i 's/^Module = Ostrel/Module = Ostrel2/' Config/Vessels/Ostrel.cfg|names the module Ostrel2, which is not built
rm Config/Vessels/StationTruss.cfg|TavrikStation.scn has a vessel of the class StationTruss, which has no config
CASES
echo "addon: $(cd "$tree" && find . -type f | wc -l) files in the simulator's folders, every reference found"
