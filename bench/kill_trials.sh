#!/usr/bin/env bash
# Kills the headless autopilot with SIGKILL while it rides and checks what the save kept:
#   - PRAGMA integrity_check on the file;
#   - the saved counters and history entries against each other, and the money (with the bank's
#     savings) never above the starting bonus plus the saved fares and any loan;
#   - the saved money and ride count against the game's own books: the run is started with a report
#     so its ledger logs the money and the stored ride count at every change, stamped with the frame
#     clock the store flushes by (every 2 s of it). The save must hold one state the game was in, and
#     none older than a flush interval before the kill: a change made more than 2 s of frames before
#     the kill and missing from the file is progress lost (a finished ride missing is a ride lost);
#   - a clean restart on it (nothing moved aside) that keeps every saved value (no second bonus, no
#     money or counter rewritten).
# The runs share one save directory per parallel worker, so rides and money pile up from kill to
# kill. A third of the kills come at a random moment 3 to 25 s (wall) into the run; a third at the
# first write to the save after such a moment, while the store commits or checkpoints; a third are
# crashes the game is asked for (--crash-at) at a random frame clock from 60 to 2400 s, whose
# moment is known exactly, so a save that lags by more than a flush interval cannot hide between
# two log lines. The summary says how many kills came with an order in progress and how many with
# a change the store had not yet had time to flush. Not part of CI; 200 trials take about ten
# minutes with four in parallel on a quiet machine.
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
# KEEP=1 keeps the save directories and the logs of the trials that went wrong.
if [[ "${KEEP:-0}" == 1 ]]; then echo "kill_trials: keeping $work"; else trap 'rm -rf "$work"' EXIT; fi

python3 - "$narik" "$trials" "$jobs" "$seed" "$work" <<'PY'
import concurrent.futures, os, random, re, shutil, signal, sqlite3, subprocess, sys, time

narik, trials, jobs, seed, work = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
# The store flushes once 2 s of the frame clock have passed since its last flush, at the end of a
# frame; a state is on disk by the end of the frame after that, whatever the frame length.
FLUSH_WINDOW = 2.0 + 2.0 / 60 + 0.02
STARTING_BONUS = 50000
BOOKS = re.compile(r"\] \[info\] Ledger: money (-?\d+), history (\d+) at (\d+\.\d+) s of frames$")
PHASE = re.compile(r"\] \[info\] Autopilot: (\w+) at (\d+\.\d+) s$")
CRASH = re.compile(r"\] \[info\] Crashing on purpose after (\d+\.\d+) s of frames$")
# Values the game moves by itself in the second of the restart: the clock, the tank, the stamina.
MOVE_ON_THEIR_OWN = {"SavedTime", "bensinMotor", "staminaPlayer"}

def read_prefs(path):
    """(integrity verdict, values) of a save: values {} when there is no file yet, None when it cannot be read."""
    if not os.path.exists(path): return "ok", {}
    try:
        db = sqlite3.connect("file:" + path + "?mode=ro", uri=True)
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        values = {k: v for k, _, v in db.execute("SELECT key, kind, value FROM prefs")}
        db.close()
        return verdict, values
    except sqlite3.Error as error:
        return str(error), None

def saved_state(v):
    """(money, rides) as the save holds them; money None before the first flush."""
    return (int(v["saldo"]) if "saldo" in v else None, int(v.get("jumlah_history", 0)))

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
    # Money only comes from the bonus, the fares and a bank loan (its bill is at least what was lent);
    # what the services take is not in the save, and savings are money put aside.
    if "saldo" in v:
        held = int(v["saldo"]) + int(v.get("TabunganBank", 0))
        came = STARTING_BONUS + fares + int(v.get("PinjamBank", 0))
        if not 0 <= int(v["saldo"]) or held > came:
            found.append(f"saldo {v['saldo']} + savings {v.get('TabunganBank', 0)} outside 0..{STARTING_BONUS} + "
                         f"fares {fares} + loan bill {v.get('PinjamBank', 0)}")
    return found

def books_of(log_path):
    """The ledger's states [(money, rides, clock)], the phases [(name, clock)] and the clock of a crash
    asked for (None without one) of a run's log."""
    states, phases, crashed_at = [], [], None
    with open(log_path, errors="replace") as log:
        for line in log:
            line = line.rstrip("\n")
            m = BOOKS.search(line)
            if m:
                states.append((int(m[1]), int(m[2]), float(m[3])))
                continue
            m = PHASE.search(line)
            if m: phases.append((m[1], float(m[2])))
            m = CRASH.search(line)
            if m: crashed_at = float(m[1])
    return states, phases, crashed_at

def kill_frame_state(last, saved, values):
    """Whether `saved` can be the state of the frame the kill came in: that frame's flush runs just
    before the ledger logs it, so it may be on disk and in no line. One step on from the last state
    logged: the starting bonus, a fare (the new entry's) or a payment."""
    (money, rides), (saved_money, saved_rides) = last, saved
    if saved_money is None: return False
    if money is None: return saved == (STARTING_BONUS, rides)
    if saved_rides == rides + 1:
        return saved_money == min(money + int(float(values.get(f"harga_customer{rides}", "nan"))), 2**31 - 1)
    return saved_rides == rides and saved_money < money

def kill_at_a_write(game, prefs, deadline):
    """Waits for the save or its log to change, then kills at once (at the latest at the deadline);
    True when it was a write that set it off."""
    def stamp():
        out = []
        for p in (prefs, prefs + "-wal"):
            try:
                st = os.stat(p)
                out.append((st.st_size, st.st_mtime_ns))
            except OSError:
                out.append(None)
        return out
    first = stamp()
    while time.time() < deadline and stamp() == first: pass
    game.send_signal(signal.SIGKILL)
    return stamp() != first

def trial(worker, index, rng):
    data = os.path.join(work, f"data{worker}")
    prefs = os.path.join(data, "prefs.sqlite")
    before = read_prefs(prefs)[1] or {}
    mode = ("moment", "write", "crash")[index % 3]
    at_a_write = False
    log_path = os.path.join(work, f"run{worker}.log")
    command = [narik, "--headless", "--scene", "Kota", "--autopilot", "--seconds", "1000000",
               "--seed", str(seed + index), "--data-dir", data, "--report", os.path.join(work, f"report{worker}.json")]
    if mode == "crash": command += ["--crash-at", f"{rng.uniform(60.0, 2400.0):.3f}"]
    with open(log_path, "w") as log:
        game = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT)
        if mode == "crash":
            try:
                game.wait(timeout=600)
            except subprocess.TimeoutExpired:
                game.send_signal(signal.SIGKILL)
        else:
            time.sleep(rng.uniform(3.0, 25.0))
            if mode == "write":
                at_a_write = kill_at_a_write(game, prefs, time.time() + 20.0)
            else:
                game.send_signal(signal.SIGKILL)
        game.wait()
    states, phases, crashed_at = books_of(log_path)
    result = {"corrupt": 0, "inconsistent": 0, "lost": 0, "progress_lost": 0, "rides": 0,
              "in_progress": 0, "unflushed": 0, "kill_frame": 0, "crashes": int(crashed_at is not None), "at_a_write": int(at_a_write), "notes": []}
    # A crash asked for says when it came, between two frames, so every state up to it was logged;
    # after a kill from outside the clock is at least the last one logged (game time never runs
    # ahead of it).
    killed_at = crashed_at if crashed_at is not None else max(
        [c for _, _, c in states] + [c for _, c in phases] + [0.0])
    last_phase = phases[-1][0] if phases else None
    result["in_progress"] = int(last_phase in ("ToCustomer", "ToDestination", "Finish"))
    result["unflushed"] = int(bool(states) and states[-1][2] > killed_at - FLUSH_WINDOW)

    verdict, values = read_prefs(prefs)
    if verdict != "ok" or values is None:
        result["corrupt"] = 1
        result["notes"].append(f"trial {index}: integrity {verdict}")
        return result
    problems = inconsistencies(values)

    # Which of the game's states the save holds, and the newest it must hold.
    saved = saved_state(values)
    known = [saved_state(before)] + [(m, r) for m, r, _ in states]
    matches = [i for i, s in enumerate(known) if s == saved]
    due = max([i + 1 for i, (_, _, c) in enumerate(states) if c <= killed_at - FLUSH_WINDOW] + [0])
    if not matches and (crashed_at is not None or not kill_frame_state(known[-1], saved, values)):
        problems.append(f"the save holds money {saved[0]} with {saved[1]} rides, a state the game was never in")
    elif not matches:
        result["kill_frame"] = 1
    elif matches[-1] < due:
        result["progress_lost"] = 1
        result["lost"] = max(0, known[due][1] - saved[1])
        result["notes"].append(f"trial {index}: the save holds money {saved[0]} with {saved[1]} rides, but "
                               f"money {known[due][0]} with {known[due][1]} rides was due {FLUSH_WINDOW:.2f} s "
                               f"of frames before the kill")

    restart = subprocess.run([narik, "--headless", "--scene", "Kota", "--seconds", "1", "--seed", "1",
                              "--data-dir", data], capture_output=True, text=True)
    if restart.returncode != 0 or "moved aside" in restart.stdout + restart.stderr:
        problems.append(f"restart exit {restart.returncode}")
    after = read_prefs(prefs)[1] or {}
    changed = sorted(k for k in values if k not in MOVE_ON_THEIR_OWN and after.get(k) != values[k])
    if changed:
        problems.append("the restart changed " + ", ".join(f"{k} {values[k]!r} -> {after.get(k)!r}" for k in changed[:4]))
    if problems or result["progress_lost"]:
        shutil.copy(log_path, os.path.join(work, f"trial{index}.log"))
    if problems:
        result["inconsistent"] = 1
        result["notes"].append(f"trial {index}: " + "; ".join(problems))
    result["rides"] = saved[1] - saved_state(before)[1]
    return result

def worker_run(worker, indices):
    rng = random.Random(seed * 1000 + worker)
    return [trial(worker, i, rng) for i in indices]

start = time.time()
plan = [list(range(w, trials, jobs)) for w in range(jobs)]
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    results = [r for rs in pool.map(worker_run, range(jobs), plan) for r in rs]
keys = ("corrupt", "inconsistent", "lost", "progress_lost", "rides", "in_progress", "unflushed", "at_a_write",
        "kill_frame", "crashes")
total = {k: sum(r[k] for r in results) for k in keys}
print(f"narik kill trials: {len(results)} kills of the headless autopilot ({jobs} save directories), "
      f"{time.time() - start:.0f} s")
print(f"  corrupt files       {total['corrupt']}")
print(f"  inconsistent saves  {total['inconsistent']}")
print(f"  finished rides lost {total['lost']}  (of {total['rides']} rides saved across the kills)")
print(f"  progress lost       {total['progress_lost']}  (kills after which the save lacked a change older than a flush interval)")
print(f"  at stake: {total['in_progress']} kills with an order in progress, {total['unflushed']} within a flush "
      f"interval of a change of money or rides, {total['at_a_write']} at a write to the save, "
      f"{total['kill_frame']} after the kill's own frame was saved, {total['crashes']} crashes at a known "
      f"frame clock")
for r in results:
    for note in r["notes"]: print("  " + note)
sys.exit(1 if total["corrupt"] or total["inconsistent"] or total["lost"] or total["progress_lost"] else 0)
PY
