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
ostrelSaved="$out/OstrelModule-saved.scn"

# Runs armsim, which prints each run of status-line updates of one kind as
# one line (--quiet-status), and shows its console through the digest, which
# marks the grapple search's alignment figures as cues, warnings and errors
# as such. What armsim printed is kept in file $1.
runArmsim() {
  local console=$1
  shift
  stdbuf -oL "$top/build/bin/armsim" "$@" --quiet-status 2>&1 | tee "$console" | awk -f "$top/scripts/console-digest.awk"
}

# The simulation time in seconds of the first line of log $1 that holds $2,
# once the scenario has loaded; nothing if there is none.
loggedAt() {
  awk -v text="$2" '/: Scenario .* loaded: [0-9]+ vessels$/ { loaded = 1; next }
    loaded && index($0, text) { print $1 + 0; exit }' "$1"
}

# Whether the arm grappled the payload, read from log $1: a payload never
# attached is a grapple refused, whatever the status line said on the way.
grappleSummary() {
  local grappled released
  grappled=$(loggedAt "$1" "Attached Cargo ")
  released=$(loggedAt "$1" "Detached Cargo ")
  if [ -z "$grappled" ]; then
    echo "FAILED: Cargo never grappled"
  else
    echo "grappled Cargo at t=$grappled s${released:+, let go at t=$released s}"
  fi
}

# Whether the station arm handed its base to the next fixture, from log $1.
walkSummary() {
  local walked
  walked=$(loggedAt "$1" "Attached Arm ")
  if [ -z "$walked" ]; then
    echo "FAILED: no walk to the next fixture"
  else
    echo "walked to the next fixture at t=$walked s"
  fi
}

# The end of a run's summary: whether it saved scenario $3, its pictures
# (named $4*), and the warnings and exit status from console $1 and status $2.
runSummary() {
  local warnings
  warnings=$(grep -c '^warning: ' "$1" || true)
  echo "$([ -f "$3" ] || echo "not ")saved; $(ls "$out/$4"*.svg "$out/$4"*.png 2>/dev/null | wc -l) pictures;" \
    "warnings: $([ "$warnings" = 0 ] && echo none || echo "$warnings"); exit status $2"
}

echo "The station arm (data/Scripts/TavrikDemo.txt on data/Scenarios/TavrikStation.scn)."
echo "Status line and warnings during the run (a cue guides the operator while approaching; it is no failure):"
tavrikStatus=0
runArmsim "$out/armsim-console.txt" run TavrikStation --script "$top/build/root/Scripts/TavrikDemo.txt" \
  --save "$saved" --log "$out/armsim.log" || tavrikStatus=$?
if [ "$tavrikStatus" != 0 ]; then
  echo "Summary: the station arm's run failed: $(runSummary "$out/armsim-console.txt" "$tavrikStatus" "$saved" demo-)"
  exit "$tavrikStatus"
fi

# What happened, read back from what the run left.
vessel() { sed -n "/^$1:/,/^END\$/p" "$saved"; }
echo
echo "What happened:"
if grep -q "Latched" "$out/demo-07-hud-grappled.txt"; then
  echo "- the free LEE grappled the payload (HUD: $(grep -o 'LEE[12] - Latched' "$out/demo-07-hud-grappled.txt"))," \
    "carried it back to configuration 1 and let go: Cargo now at $(vessel Cargo | grep RPOS | sed 's/^ *RPOS //')"
fi
echo "- stored configuration 1: $(vessel Arm | grep ARM_SET1 | sed 's/^ *ARM_SET1 //')"
if [ -n "$(loggedAt "$out/armsim.log" "Attached Arm ")" ]; then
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
echo
echo "The module arm (data/Scripts/OstrelDemo.txt on data/Scenarios/OstrelModule.scn):"
ostrelStatus=0
runArmsim "$out/ostrel-console.txt" run OstrelModule --script "$top/build/root/Scripts/OstrelDemo.txt" \
  --save "$ostrelSaved" --log "$out/ostrel.log" || ostrelStatus=$?
if [ "$ostrelStatus" != 0 ]; then
  echo "Summary: the module arm's run failed:" \
    "$(runSummary "$out/ostrel-console.txt" "$ostrelStatus" "$ostrelSaved" ostrel-)"
  exit "$ostrelStatus"
fi
echo "- arm joints at the end (SY..WR): $(sed -n '/^Arm:/,/^END$/p' "$ostrelSaved" | grep ARM_STATUS | sed 's/^ *ARM_STATUS //')"
echo
echo "Saved scenarios: $saved, $ostrelSaved"
echo "Logs: $out/armsim.log, $out/ostrel.log (consoles: $out/armsim-console.txt, $out/ostrel-console.txt)"

stationArm="- station arm: $(grappleSummary "$out/armsim.log"); $(walkSummary "$out/armsim.log");"
stationArm+=" $(runSummary "$out/armsim-console.txt" "$tavrikStatus" "$saved" demo-)"
moduleArm="- module arm: $(grappleSummary "$out/ostrel.log");"
moduleArm+=" $(runSummary "$out/ostrel-console.txt" "$ostrelStatus" "$ostrelSaved" ostrel-)"
echo
echo "Summary:"
echo "$stationArm"
echo "$moduleArm"
# A grapple refused or a walk not made fails the demo, as a failed run does.
case "$stationArm$moduleArm" in *FAILED*) exit 1 ;; esac
