#!/usr/bin/env bash
# The headless street simulation benchmark: ten game minutes of the autopilot on a fresh data
# directory, pinned to one core, then the run report's figures.
#   bench/sim_bench.sh [path/to/narik] [core] [seconds] [seed]
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
narik="${1:-$here/build/src/narik}"
core="${2:-2}"
seconds="${3:-600}"
seed="${4:-1}"

if [[ ! -x "$narik" ]]; then
    echo "sim_bench: no narik binary at $narik (build a Release tree first)" >&2
    exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
report="$work/report.json"

pin=()
if command -v taskset >/dev/null 2>&1; then pin=(taskset -c "$core"); fi

"${pin[@]}" "$narik" --headless --scene Kota --autopilot --seconds "$seconds" --seed "$seed" \
    --data-dir "$work/data" --report "$report" >"$work/log.txt" 2>&1 || {
    echo "sim_bench: the run failed; its last lines:" >&2
    tail -20 "$work/log.txt" >&2
    exit 1
}

python3 - "$report" "$seconds" "${pin[*]:-unpinned}" "$seed" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
o = r.get("orders", {})
print(f"narik headless street, {sys.argv[2]} game s, seed {sys.argv[4]}, {sys.argv[3]}")
print(f"  wall            {r['wall_seconds']:.1f} s (startup {r.get('startup_wall_seconds', 0):.1f} s)")
print(f"  speed-up        {r['speedup']:.1f}x real time overall, {r.get('run_speedup', 0):.1f}x once running (goal 60x)")
print(f"  frame CPU ms    p50 {r['frame_ms_p50']:.3f}  p99 {r['frame_ms_p99']:.3f}  max {r['frame_ms_max']:.3f} (goal p99 < 2)")
print(f"  frames          {r['frames']}, peak RSS {r['peak_rss_mb']:.0f} MB")
print(f"  orders          offered {o.get('offered')} accepted {o.get('accepted')} finished {o.get('finished')} "
      f"expired {o.get('expired')} rejected {o.get('rejected')} cancelled {o.get('cancelled')}")
print(f"  money           {r.get('money_start')} -> {r.get('money_end')} (fares {r.get('fares_paid')}), "
      f"history {r.get('history_entries')}, average rating {r.get('average_rating')}")
print(f"  crashes         {r.get('crashes')}, stuck {r.get('stuck')}")
f = r.get("fare_check") or {}
print(f"  fare check      {f.get('checked')} rides checked against their own route, {f.get('mismatches')} mismatches")
a = r.get("ads") or {}
print(f"  adverts         interstitials {a.get('interstitials_shown')} rewarded {a.get('rewarded_shown')} "
      f"failures {a.get('failures')}")
PY
