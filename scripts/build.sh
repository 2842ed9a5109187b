#!/usr/bin/env bash
# Configures and builds Narik. Usage: scripts/build.sh [build-dir] [Release|Debug|Sanitize]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$here/build}"
kind="${2:-Release}"
extra=()
if [ "$kind" = "Sanitize" ]; then
  kind=Debug
  extra+=(-DNARIK_SANITIZE=ON)
fi
# A compiler named in CC/CXX is passed on, so a tree configured with another one is reconfigured.
[ -n "${CXX:-}" ] && extra+=(-DCMAKE_CXX_COMPILER="$CXX")
[ -n "${CC:-}" ] && extra+=(-DCMAKE_C_COMPILER="$CC")
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$kind" "${extra[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
