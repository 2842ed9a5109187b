#!/usr/bin/env bash
# The autopilot rides the street in a real 1280x720 window (under Xvfb when there is no display)
# with the run report on, and every finished ride's fare is checked against its own route: the
# report measures the road route from where the customer was put to where they were set down
# afresh on the navigation mesh, prices it, and sets it against what the wallet gained. Prints one
# line per ride and the count of mismatches, keeps the report, a screenshot of the last frame and
# (with xdotool) one of the finish card of every ride, pressed with the game's own F12 a second
# after the ride was paid; fails when a fare does not match or no ride was finished.
#   bench/fare_window.sh [path/to/narik] [seconds] [seed] [output dir]
# Mesa's software renderer draws the street at a few tens of frames a second: about a wall second
# per game second.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"

# Inside the display: the game, and a watcher of its log that takes the finish screenshots.
if [[ "${1:-}" == --inside ]]; then
    log="$2"
    shift 2
    "$@" >"$log" 2>&1 &
    game=$!
    if command -v xdotool >/dev/null 2>&1; then
        history=0
        tail -n +1 -F --pid="$game" "$log" 2>/dev/null | while read -r line; do
            if [[ "$line" =~ Ledger:\ money\ -?[0-9]+,\ history\ ([0-9]+) ]] &&
                ((BASH_REMATCH[1] > history)); then
                history=${BASH_REMATCH[1]}
                (sleep 1 && xdotool key F12 >/dev/null 2>&1 || true) &
            fi
        done &
    fi
    wait "$game"
    exit
fi

narik="${1:-$here/build/src/narik}"
seconds="${2:-600}"
seed="${3:-1}"
out="${4:-$here/build/fare-window}"

if [[ ! -x "$narik" ]]; then
    echo "fare_window: no narik binary at $narik (build a Release tree first)" >&2
    exit 2
fi
command -v xdotool >/dev/null 2>&1 || echo "fare_window: no xdotool: no finish screenshots" >&2
mkdir -p "$out"
out="$(cd "$out" && pwd)"
rm -rf "$out/data" "$out"/finish-*.png

cmd=(bash "$0" --inside "$out/log.txt" "$narik" --scene Kota --autopilot --seconds "$seconds" --seed "$seed"
     --data-dir "$out/data" --report "$out/report.json" --screenshot "$out/last-frame.png")
if [[ -z "${DISPLAY:-}" ]]; then
    cmd=(xvfb-run -a -s "-screen 0 1280x720x24" "${cmd[@]}")
fi
start=$(date +%s)
if ! "${cmd[@]}"; then
    echo "fare_window: the run failed; its last lines:" >&2
    tail -20 "$out/log.txt" >&2
    exit 1
fi
n=0
for shot in "$out"/data/screenshots/*.png; do
    [[ -e "$shot" ]] || continue
    n=$((n + 1))
    cp "$shot" "$out/finish-$n.png"
done

python3 - "$out/report.json" "$seconds" "$seed" "$(( $(date +%s) - start ))" "$n" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
check = r.get("fare_check") or {}
rides = check.get("rides", [])
orders = r.get("orders", {})
render = r.get("render")
if not render:
    sys.exit("fare_window: the report has no drawn frames: the run was not windowed")
print(f"narik windowed autopilot, {sys.argv[2]} game s, seed {sys.argv[3]}, {sys.argv[4]} s wall, "
      f"{render.get('frames')} frames drawn, mean {render.get('fps_mean', 0):.0f} fps")
print(f"  orders offered {orders.get('offered')} accepted {orders.get('accepted')} finished {orders.get('finished')}")
for i, ride in enumerate(rides, 1):
    p, d = ride.get("pick_up") or [0, 0, 0], ride.get("destination") or [0, 0, 0]
    km = ride.get("measured_km")
    print(f"  ride {i} {ride.get('customer')!s:<18} pick-up ({p[0]:.1f}, {p[2]:.1f}) -> destination "
          f"({d[0]:.1f}, {d[2]:.1f}): measured {km if km is None else f'{km:.3f}'} km, expected "
          f"Rp {ride.get('expected_fare')}, paid Rp {ride.get('paid_fare')}"
          f"{'' if ride.get('matches') else '  MISMATCH: ' + ride.get('fault', '')}")
print(f"  checked {check.get('checked')}, mismatches {check.get('mismatches')}, finish screenshots {sys.argv[5]}")
ok = check.get("mismatches") == 0 and check.get("checked", 0) >= 1 and check.get("checked") == orders.get("finished")
sys.exit(0 if ok else 1)
PY
