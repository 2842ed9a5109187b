#!/usr/bin/env bash
# The soak test: the headless autopilot lives the game for the given game time (default 28,800 s,
# eight hours of play) from a fresh data directory, on one core, and the run is judged from its
# report. It fails when the run stops early, when the books do not balance, when any stuck episode
# lasts over 60 s, or when the resident memory (sampled once a game minute) grows by more than 5 %
# after the first hour.
#   bench/soak.sh [path/to/narik] [game-seconds] [seed]
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
narik="${1:-$here/build/src/narik}"
seconds="${2:-28800}"
seed="${3:-1}"
core="${SOAK_CORE:-2}"

if [[ ! -x "$narik" ]]; then
    echo "soak: no narik binary at $narik (build a Release tree first)" >&2
    exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
report="$work/report.json"

pin=()
if command -v taskset >/dev/null 2>&1; then pin=(taskset -c "$core"); fi

status=0
"${pin[@]}" "$narik" --headless --scene Kota --autopilot --seconds "$seconds" --seed "$seed" \
    --data-dir "$work/data" --report "$report" >"$work/log.txt" 2>&1 || status=$?
if [[ $status -ne 0 || ! -s "$report" ]]; then
    echo "soak: the run stopped early (exit $status); its last lines:" >&2
    tail -20 "$work/log.txt" >&2
    exit 1
fi

python3 - "$report" "$seconds" "$seed" <<'PY'
import json, sys

r = json.load(open(sys.argv[1]))
seconds, seed = float(sys.argv[2]), sys.argv[3]
failures = []

# Game time stands still behind an advert card, and a run whose limit comes while one shows ends
# there: the frames (a sixtieth of a second each, adverts included) tell whether it ran its course.
game = r.get("game_seconds", 0)
frames = r.get("frames", 0)
if frames < seconds * 60 - 60:
    failures.append(f"the run stopped early, after {frames / 60:.1f} of {seconds:.0f} s ({game:.1f} game s)")

books = r.get("books") or {}
money_in = sum((books.get("in") or {}).values())
money_out = sum((books.get("out") or {}).values())
start, end = r.get("money_start"), r.get("money_end")
balanced = start is not None and end is not None and end == start + money_in - money_out
if not balanced or books.get("balanced") is not True:
    failures.append(f"the books do not balance: {start} + {money_in} - {money_out} != {end}")

longest = r.get("stuck_longest_s", 0)
if longest > 60:
    failures.append(f"stuck for {longest:.1f} s at a stretch (over 60 s)")
# Rocking against the same obstacle is stuck too, though the speed never stays at zero for long.
no_headway = r.get("no_headway_longest_s", 0)
if no_headway > 60:
    failures.append(f"no headway for {no_headway:.1f} s at a stretch (over 60 s)")

rss = r.get("rss_mb_by_game_minute") or []
hour = 60  # samples: one a game minute
at_hour = rss[hour] if len(rss) > hour else None
# The level the first hour reached: a sample taken while the player sleeps in the room (the street
# unloaded) stands lower than the street's, and is no baseline for growth.
first_hour = max(rss[: hour + 1]) if len(rss) > hour else None
peak_after = max(rss[hour:]) if len(rss) > hour else None
if first_hour and peak_after > first_hour * 1.05:
    failures.append(f"memory grew from {first_hour:.1f} MB in the first hour to {peak_after:.1f} MB (over 5 %)")

orders = r.get("orders") or {}
rides = r.get("rides") or []
rating = r.get("average_rating")
print(f"narik soak, {seconds:.0f} s, seed {seed}: {game:.0f} game s, the rest behind advert cards")
print(f"  rides finished  {orders.get('finished')} (offered {orders.get('offered')}), "
      f"mean rating {rating if rating is None else round(rating, 2)}")
print(f"  money           {start} -> {end}; in {books.get('in')}, out {books.get('out')}")
print(f"  life            days {r.get('days')}, refuels {r.get('refuels')}, "
      f"sleeps {r.get('sleeps', 0)}, meals {r.get('meals', 0)} ({r.get('dishes', 0)} dishes), "
      f"rent paid {r.get('rent_paid', 0)}, workshop {r.get('workshop_visits', 0)}, "
      f"loans {r.get('loans', 0)}, bills repaid {r.get('bills_repaid', 0)}, "
      f"errands given up {r.get('errands_given_up', 0)}")
print(f"  adverts gave    {r.get('advert_rewards')}; offers rejected {orders.get('rejected')}, "
      f"expired {orders.get('expired')}")
print(f"  riding          {r.get('riding_s')} s, wrong side {r.get('wrong_side_s')} s "
      f"({100 * (r.get('wrong_side_share') or 0):.1f} %), red lights run {r.get('red_lights_run')}, "
      f"crashes {r.get('crashes')}")
print(f"  stuck           longest {longest} s, {r.get('stuck_episodes')} episodes, {r.get('stuck_s')} s in all, "
      f"longest without getting 5 m on {no_headway} s")
print(f"  memory          at 1 h {at_hour} MB (first hour's peak {first_hour} MB), at the end {r.get('rss_mb')} MB, peak {r.get('peak_rss_mb')} MB")
print(f"  speed-up        {r.get('speedup')}x real time overall, {r.get('run_speedup')}x once running "
      f"(goal 60x), wall {r.get('wall_seconds')} s")
for f in failures:
    print(f"soak: FAIL: {f}", file=sys.stderr)
sys.exit(1 if failures else 0)
PY
