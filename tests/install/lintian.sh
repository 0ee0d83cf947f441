#!/usr/bin/env bash
# Debian's lintian on the package Install.package made: no error and no
# warning, with no overrides.
#
#   lintian.sh DEB
set -euo pipefail
deb=$1
[ -f "$deb" ] || { echo "FAIL: no package $deb" >&2; exit 1; }
status=0
report=$(lintian --fail-on error,warning --no-tag-display-limit "$deb" 2>&1) || status=$?
# lintian warns when run as root; that says nothing of the package.
report=$(sed '/running with root privileges/d; /^$/d' <<<"$report")
if [ "$status" -ne 0 ]; then
  echo "FAIL: lintian finds errors or warnings in $deb (status $status):" >&2
  echo "$report" >&2
  exit 1
fi
echo "lintian: $(basename "$deb"): no errors, no warnings"
