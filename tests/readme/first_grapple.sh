#!/usr/bin/env bash
# Follows "Your first grapple" (docs/host.md) as a reader would: its scenario,
# the report, the payload placed as step 3 says, the grapple script; and
# checks each result the text promises. Usage: first_grapple.sh DOCUMENT ARMSIM WORKDIR
set -euo pipefail
document=$1 armsim=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"

# The n-th fenced block (0-based) of the section.
block() {
  awk -v want="$1" '/^## Your first grapple/ { inside = 1; next } /^## / { inside = 0 }
    inside && /^```/ { if (fenced) { fenced = 0; ++n } else fenced = 1; next }
    inside && fenced && n == want { print }' "$document"
}
fail() { echo "first_grapple: $*" >&2; exit 1; }
expect() { grep -qF -- "$2" "$1" || fail "$1 lacks: $2"; }

block 0 > my.scn
block 2 > grapple.txt
echo "0.02 report before.txt" > look.txt
[ -s my.scn ] && [ -s grapple.txt ] || fail "the section's blocks are missing"

"$armsim" run my.scn --script look.txt --no-sound >/dev/null
block 1 | grep -v '^  \.\.\.$' | grep -v '^    \.\.\.$' > shown.txt
while IFS= read -r line; do expect before.txt "$line"; done < shown.txt

# Step 3: the box turned over about z, its centre 1.05 m above the LEE.
sed -i '/^Box:Payload/,/^END$/{s/RPOS 3 15 0/RPOS 3.31 19.86 0/;s/AROT 0 0 0/AROT 0 0 180/}' my.scn
"$armsim" run my.scn --script look.txt --no-sound >/dev/null
expect before.txt "LEE2 (operating): Grapple would take Box point P0"

"$armsim" run my.scn --script grapple.txt --no-sound >/dev/null
expect armsim.log "000000.060: Attached Box (point 0) to Arm (point 1)"
expect after.txt "LEE2 (operating): holds Box point P0"
sed -n '/^Box:Payload/,/^END$/p' grappled.scn | grep -qF "ATTACHED 0:1,Arm" || fail "the saved box hangs on nothing"

sed -i '/^Box:Payload/,/^END$/s/AROT 0 0 180/AROT 180 0 0/' my.scn
"$armsim" run my.scn --script look.txt --no-sound >/dev/null
expect before.txt "rotation error 180.0 deg: rotation error too large"
echo "first_grapple: every step gives what the walkthrough says"
