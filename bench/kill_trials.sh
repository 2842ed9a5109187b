#!/usr/bin/env bash
# Kills the headless autopilot with SIGKILL at random moments and checks what the save kept:
# PRAGMA integrity_check on the file, a clean restart on it (nothing moved aside), and the saved
# counters, history entries and money against each other. Also counts finished rides lost: rides the
# game finished more than the store's flush interval (2 s of real time) before the kill that are not
# in the saved history. Not part of CI; 200 trials take a few minutes.
#   bench/kill_trials.sh [path/to/narik] [trials] [parallel runs] [seed]
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
narik="${1:-$here/build/src/narik}"
trials="${2:-200}"
jobs="${3:-4}"
seed="${4:-1}"

if [[ ! -x "$narik" ]]; then
    echo "kill_trials: no narik binary at $narik (build a Release tree first)" >&2
    exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$narik" "$trials" "$jobs" "$seed" "$work" <<'PY'
import concurrent.futures, os, random, re, signal, sqlite3, subprocess, sys, time

narik, trials, jobs, seed, work = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
FLUSH_INTERVAL = 2.0   # the store's automatic flush, seconds of real time
STARTING_BONUS = 50000
FINISH = re.compile(r"^\[(\d\d):(\d\d):(\d\d\.\d+)\] \[info\] Autopilot: Finish at")

def wall_of(match):
    h, m, s = match.groups()
    return int(h) * 3600 + int(m) * 60 + float(s)

def read_prefs(path):
    """(integrity verdict, values) of a save; values None when it cannot be read."""
    try:
        db = sqlite3.connect("file:" + path + "?mode=ro", uri=True)
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        values = {k: v for k, _, v in db.execute("SELECT key, kind, value FROM prefs")}
        db.close()
        return verdict, values
    except sqlite3.Error as error:
        return str(error), None

def inconsistencies(v):
    found = []
    count = int(v.get("jumlah_history", 0))
    done, cancelled, total = (int(v.get(k, 0)) for k in ("order_selesai", "order_batal", "total_order"))
    if done != count: found.append(f"order_selesai {done} != jumlah_history {count}")
    if total != done + cancelled: found.append(f"total_order {total} != {done} + {cancelled}")
    fares = 0
    for i in range(count):
        keys = [f"nama_customer{i}", f"review_customer{i}", f"harga_customer{i}", f"rating_customer{i}"]
        if any(k not in v for k in keys):
            found.append(f"entry {i} incomplete")
            continue
        if not 1 <= int(v[keys[3]]) <= 5: found.append(f"entry {i} rated {v[keys[3]]}")
        fares += int(float(v[keys[2]]))
    if "saldo" in v and int(v["saldo"]) != STARTING_BONUS + fares:
        found.append(f"saldo {v['saldo']} != {STARTING_BONUS} + fares {fares}")
    return found

def trial(worker, index, rng):
    data = os.path.join(work, f"data{worker}")
    prefs = os.path.join(data, "prefs.sqlite")
    before = read_prefs(prefs)[1] if os.path.exists(prefs) else {}
    count_before = int((before or {}).get("jumlah_history", 0))
    log_path = os.path.join(work, f"run{worker}.log")
    with open(log_path, "w") as log:
        game = subprocess.Popen([narik, "--headless", "--scene", "Kota", "--autopilot", "--seconds", "1000000",
                                 "--seed", str(seed + index), "--data-dir", data], stdout=log, stderr=subprocess.STDOUT)
        time.sleep(rng.uniform(2.0, 15.0))
        game.send_signal(signal.SIGKILL)
        game.wait()
    killed_at = time.time()
    lt = time.localtime(killed_at)
    kill_wall = lt.tm_hour * 3600 + lt.tm_min * 60 + lt.tm_sec + (killed_at % 1)
    finished_early = 0
    with open(log_path, errors="replace") as log:
        for line in log:
            m = FINISH.match(line)
            if m and wall_of(m) < kill_wall - FLUSH_INTERVAL - 0.5: finished_early += 1
    verdict, values = read_prefs(prefs)
    result = {"corrupt": 0, "inconsistent": 0, "lost": 0, "rides": 0, "notes": []}
    if verdict != "ok" or values is None:
        result["corrupt"] = 1
        result["notes"].append(f"trial {index}: integrity {verdict}")
        return result
    problems = inconsistencies(values)
    restart = subprocess.run([narik, "--headless", "--scene", "Kota", "--seconds", "1", "--seed", "1",
                              "--data-dir", data], capture_output=True, text=True)
    if restart.returncode != 0 or "moved aside" in restart.stdout + restart.stderr:
        problems.append(f"restart exit {restart.returncode}")
    after = read_prefs(prefs)[1] or {}
    if int(after.get("jumlah_history", 0)) != int(values.get("jumlah_history", 0)):
        problems.append("the restart changed the history")
    if problems:
        result["inconsistent"] = 1
        result["notes"].append(f"trial {index}: " + "; ".join(problems))
    saved = int(values.get("jumlah_history", 0)) - count_before
    result["rides"] = saved
    result["lost"] = max(0, finished_early - saved)
    if result["lost"]: result["notes"].append(f"trial {index}: {result['lost']} finished ride(s) lost")
    return result

def worker_run(worker, indices):
    rng = random.Random(seed * 1000 + worker)
    return [trial(worker, i, rng) for i in indices]

start = time.time()
plan = [list(range(w, trials, jobs)) for w in range(jobs)]
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    results = [r for rs in pool.map(worker_run, range(jobs), plan) for r in rs]
total = {k: sum(r[k] for r in results) for k in ("corrupt", "inconsistent", "lost", "rides")}
print(f"narik kill trials: {len(results)} kills of the headless autopilot ({jobs} save directories), "
      f"{time.time() - start:.0f} s")
print(f"  corrupt files       {total['corrupt']}")
print(f"  inconsistent saves  {total['inconsistent']}")
print(f"  finished rides lost {total['lost']}  (of {total['rides']} rides saved across the kills)")
for r in results:
    for note in r["notes"]: print("  " + note)
sys.exit(1 if total["corrupt"] or total["inconsistent"] or total["lost"] else 0)
PY
