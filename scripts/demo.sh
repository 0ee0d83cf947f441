#!/usr/bin/env bash
# Builds the project and flies the station arm through the example scenario:
# the operator opens the control dialog, drives joints and the end effector in
# both frames, grapples the payload, stores and recalls a configuration, runs
# joint sequences, walks to the next fixture by switching the base, and
# saves. Pictures, HUD records, the log and the saved scenario go to
# build/demo.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
# Only what the demo runs: the runner, the modules and the data root.
"$top/scripts/build.sh" demo
out="$top/build/demo"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
saved="$out/TavrikStation-saved.scn"
echo "Status line during the run:"
"$top/build/bin/armsim" run TavrikStation --script "$top/build/root/Scripts/TavrikDemo.txt" \
  --save "$saved" --log "$out/armsim.log"

# What happened, read back from what the run left.
vessel() { sed -n "/^$1:/,/^END\$/p" "$saved"; }
echo
echo "What happened:"
if grep -q "Latched" "$out/demo-07-hud-grappled.txt"; then
  echo "- the free LEE grappled the payload (HUD: $(grep -o 'LEE[12] - Latched' "$out/demo-07-hud-grappled.txt"))," \
    "carried it back to configuration 1 and let go: Cargo now at $(vessel Cargo | grep RPOS | sed 's/^ *RPOS //')"
fi
echo "- stored configuration 1: $(vessel Arm | grep ARM_SET1 | sed 's/^ *ARM_SET1 //')"
if grep -q "Grappled base PDGF" "$out/armsim.log"; then
  echo "- the free LEE grappled the next fixture; after the switch the arm hangs on it: $(vessel Arm | grep '^ *ATTACHED ' | sed 's/^ *//')"
fi
echo "- active LEE now: $(vessel Arm | grep ACTIVE_LEE | sed 's/^ *ACTIVE_LEE //') (0 = LEE1, 1 = LEE2)"
echo
echo "The HUD at the end:"
sed -n 's/^text [0-9]* [0-9]* "\(.*\)"$/  \1/p' "$out/demo-10-hud-end.txt"
echo
echo "Pictures (scene, HUD, dialog; the last scene also as PNG) in $out:"
ls "$out"/demo-*.svg "$out"/demo-*.png | sed 's/^/  /'

# The module arm on its station module: the operator flies it to the
# payload, grapples it, carries it round the shoulder and lets it go.
ostrelSaved="$out/OstrelModule-saved.scn"
echo
echo "The module arm (data/Scripts/OstrelDemo.txt on data/Scenarios/OstrelModule.scn):"
"$top/build/bin/armsim" run OstrelModule --script "$top/build/root/Scripts/OstrelDemo.txt" \
  --save "$ostrelSaved" --log "$out/ostrel.log"
echo "- arm joints at the end (SY..WR): $(sed -n '/^Arm:/,/^END$/p' "$ostrelSaved" | grep ARM_STATUS | sed 's/^ *ARM_STATUS //')"
echo "- pictures: $(ls "$out"/ostrel-*.svg 2>/dev/null | wc -l) in $out"
echo
echo "Saved scenarios: $saved, $ostrelSaved"
echo "Logs: $out/armsim.log, $out/ostrel.log"
