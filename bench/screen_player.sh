#!/usr/bin/env bash
# The scripted new player in a real window: autopilot off, only the stick and taps on the screen's
# buttons, steering by the minimap's drawn route and the pin, from a fresh start to the first
# customer getting on. Runs the end-to-end test in a 1280x720 window (under Xvfb when there is no
# display) with the real renderer, and keeps a screenshot of the frame the customer gets on.
#   bench/screen_player.sh [path/to/narik_tests] [seed] [screenshot dir]
# A drawn street in Mesa's software renderer runs a few times slower than headless: minutes a seed.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
tests="${1:-$here/build/tests/narik_tests}"
seed="${2:-1}"
shots="${3:-$here/build/screen-player}"

if [[ ! -x "$tests" ]]; then
    echo "screen_player: no test program at $tests (build a Release tree first)" >&2
    exit 2
fi
mkdir -p "$shots"
shots="$(cd "$shots" && pwd)"

cmd=("$tests" --gtest_filter='ScreenPlayer.a_new_player_reaches_the_first_customer_by_the_minimap_and_the_pin_alone')
if [[ -z "${DISPLAY:-}" ]]; then
    cmd=(xvfb-run -a -s "-screen 0 1280x720x24" "${cmd[@]}")
fi
start=$(date +%s)
status=0
NARIK_SCREEN_PLAYER_WINDOW="$shots" NARIK_SCREEN_PLAYER_SEED="$seed" "${cmd[@]}" || status=$?
echo "screen_player: seed $seed, exit $status, $(( $(date +%s) - start )) s wall, shots in $shots"
exit "$status"
