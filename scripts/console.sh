#!/usr/bin/env bash
# Starts the operator console on the example scenario: installs what is
# missing, builds what the demo builds with the console and its page (the
# preset `console`), and serves TavrikStation until Ctrl+C; the page is at
# the URL it prints. Arguments go to `armsim serve` (--port 8081,
# --record session.txt, ...).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" --console
"$top/scripts/build.sh" console
exec "$top/build/bin/armsim" serve TavrikStation "$@"
