#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Narik needs.
# Idempotent: does nothing when all are present; refreshes the package lists once otherwise.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git clang-format
  libbullet-dev librecast-dev
  libsdl2-dev libepoxy-dev libopenal-dev
  libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libcpp-httplib-dev openssl
  libstb-dev libglm-dev libspdlog-dev libfmt-dev
  fonts-noto-core fonts-dejavu-core fonts-font-awesome
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth libgl1-mesa-dri mesa-utils
  xdotool  # bench/fare_window.sh presses the game's screenshot key in its Xvfb window
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
