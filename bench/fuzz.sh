#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UBSan and runs each for a number
# of inputs (10^6 by default), shared among parallel workers, then prints the figures of every
# target. Not part of CI. Naming targets runs only those; FUZZ_SEED moves the workers' seeds
# (1, 2, ... by default) for a further round.
#   bench/fuzz.sh [runs] [workers] [build-dir] [target...]
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-1000000}"
workers="${2:-4}"
dir="${3:-$here/build-fuzz}"
shift $(($# < 3 ? $# : 3))
first_seed="${FUZZ_SEED:-1}"

CC=clang CXX=clang++ cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DNARIK_FUZZ=ON -DNARIK_SANITIZE=ON -DNARIK_TESTS=OFF -DNARIK_BENCH=OFF >/dev/null
targets=()
for src in "$here"/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
if (($# > 0)); then targets=("$@"); fi
cmake --build "$dir" -j"${NARIK_JOBS:-8}" --target "${targets[@]}"

work="$(mktemp -d)"
# Inputs that crash or run slow are kept beside the build, not in the source tree.
artifacts="$dir/fuzz-artifacts"
mkdir -p "$artifacts"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
# Real saves as seeds for the file target, so it mutates databases and not only noise.
mkdir -p "$work/fuzz_store_file/corpus"
python3 - "$work/fuzz_store_file/corpus" <<'PY'
import os, sqlite3, sys
rows = [("saldo", "int", 70100), ("tambahSaldo", "int", 1), ("bensinMotor", "float", 42.5),
        ("SavedTime", "string", "3.07:15:00"), ("jumlah_history", "int", 2),
        ("nama_customer0", "string", "Budi Santoso"), ("rating_customer0", "int", 5),
        ("harga_customer1", "string", "18500"), ("odd", "rupiah", "70100")]
for n, wal in ((3, False), (len(rows), False), (len(rows), True)):
    path = os.path.join(sys.argv[1], f"seed{n}{'wal' if wal else ''}.sqlite")
    db = sqlite3.connect(path)
    if wal: db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind = 'int' OR "
               "kind = 'float' OR kind = 'string'), value NOT NULL)")
    db.execute("PRAGMA ignore_check_constraints=1")
    db.executemany("INSERT INTO prefs VALUES(?, ?, ?)", rows[:n])
    db.commit()
    db.execute("PRAGMA user_version=1")
    db.close()
PY
printf '%-18s %10s %8s %10s %8s %s\n' target inputs seconds "exec/s" "cov" result
for target in "${targets[@]}"; do
    mkdir -p "$work/$target/corpus"
    start=$(date +%s.%N)
    pids=()
    # The targets log what they find (a damaged save is reported in the game's log); their output is
    # closed so the run measures the parsing, not the terminal.
    for ((w = 0; w < workers; w++)); do
        share=$((runs / workers + (w < runs % workers ? 1 : 0)))
        "$dir/fuzz/$target" -runs="$share" -seed=$((w + first_seed)) -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$artifacts/" \
            "$work/$target/corpus" >"$work/$target/$w.log" 2>&1 &
        pids+=($!)
    done
    result=clean
    for pid in "${pids[@]}"; do wait "$pid" || result="FAILED (see below)"; done
    end=$(date +%s.%N)
    done_runs=0
    for log in "$work/$target"/*.log; do
        n=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
        done_runs=$((done_runs + ${n:-0}))
    done
    cov=$(cat "$work/$target"/*.log | grep -o 'cov: [0-9]*' | grep -o '[0-9]*' | sort -n | tail -1 || echo 0)
    secs=$(python3 -c "print(f'{$end - $start:.1f}')")
    rate=$(python3 -c "print(int($done_runs / max($end - $start, 1e-9)))")
    printf '%-18s %10s %8s %10s %8s %s\n' "$target" "$done_runs" "$secs" "$rate" "${cov:-0}" "$result"
    if [ "$result" != clean ]; then
        status=1
        for log in "$work/$target"/*.log; do grep -q -E "ERROR|SUMMARY|deadly" "$log" && tail -40 "$log"; done
    fi
done
exit $status
