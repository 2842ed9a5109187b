#!/usr/bin/env bash
# Installs what Narik needs, builds it (Release) and starts the game. Extra arguments go to narik.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh" "$here/build" Release
exec "$here/build/src/narik" "$@"
