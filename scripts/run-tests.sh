#!/usr/bin/env bash
# Installs what Narik needs, builds it and runs the whole test suite.
# Usage: scripts/run-tests.sh [Release|Debug|Sanitize]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-Release}"
dir="$here/build"
[ "$kind" != "Release" ] && dir="$here/build-$(echo "$kind" | tr '[:upper:]' '[:lower:]')"
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh" "$dir" "$kind"
# Tests that open a window need a display; give them a virtual one when there is none.
runner=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  runner=(xvfb-run -a -s "-screen 0 1280x720x24")
fi
"${runner[@]}" ctest --test-dir "$dir" -j"$(nproc)" --output-on-failure
