#!/usr/bin/env bash
# The windowed rendering benchmark: the autopilot rides the street for a while in a 1280x720
# window (under Xvfb when there is no display), the frame-rate cap off, Mesa's software renderer
# held to 4 threads so figures compare across machines; then the main menu and the room. Prints
# frames a second (mean and the slowest 1 %), CPU and device milliseconds a frame, draw calls,
# triangles and the shadow pass's draw calls of each.
#   bench/render_bench.sh [path/to/narik] [seconds]
# Environment: LP_NUM_THREADS (default 4); RENDER_BENCH_SCENES (default "Kota MainMenu Rumah");
# RENDER_BENCH_SHOTS=DIR keeps a screenshot of each scene's last frame there; RENDER_BENCH_CLOCK=TIME
# starts the world clock there (23:00:00 rides at night with the street lamps lit).
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
narik="${1:-$here/build/src/narik}"
seconds="${2:-30}"
scenes="${RENDER_BENCH_SCENES:-Kota MainMenu Rumah}"
export LP_NUM_THREADS="${LP_NUM_THREADS:-4}"

if [[ ! -x "$narik" ]]; then
    echo "render_bench: no narik binary at $narik (build a Release tree first)" >&2
    exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run_scene() {
    local scene="$1" secs="$2"
    local args=(--scene "$scene" --seconds "$secs" --seed 1 --uncapped --data-dir "$work/data-$scene"
                --report "$work/$scene.json")
    if [[ "$scene" == Kota ]]; then args+=(--autopilot); fi
    if [[ -n "${RENDER_BENCH_CLOCK:-}" ]]; then args+=(--clock "$RENDER_BENCH_CLOCK"); fi
    if [[ -n "${RENDER_BENCH_SHOTS:-}" ]]; then
        mkdir -p "$RENDER_BENCH_SHOTS"
        args+=(--screenshot "$RENDER_BENCH_SHOTS/$scene.png")
    fi
    local cmd=("$narik" "${args[@]}")
    if [[ -z "${DISPLAY:-}" ]]; then
        cmd=(xvfb-run -a -s "-screen 0 1280x720x24" "${cmd[@]}")
    fi
    if ! "${cmd[@]}" >"$work/$scene.log" 2>&1; then
        echo "render_bench: the $scene run failed; its last lines:" >&2
        tail -20 "$work/$scene.log" >&2
        exit 1
    fi
    if ! grep -q "llvmpipe\|softpipe" "$work/$scene.log"; then
        echo "render_bench: note: $scene did not run on Mesa's software renderer:" >&2
        grep -m1 "OpenGL" "$work/$scene.log" >&2 || true
    fi
}

echo "narik render benchmark: 1280x720, LP_NUM_THREADS=$LP_NUM_THREADS, cap off, $(nproc) cores," \
     "load $(cut -d' ' -f1-3 /proc/loadavg)"
for scene in $scenes; do
    secs="$seconds"
    # The menu and the room stand still: a third of the time says as much.
    if [[ "$scene" != Kota ]]; then secs=$(python3 -c "print(max(5, $seconds / 3))"); fi
    run_scene "$scene" "$secs"
    python3 - "$work/$scene.json" "$scene" "$secs" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
g = r.get("render")
name = {"Kota": "street (autopilot riding)", "MainMenu": "main menu", "Rumah": "room"}.get(sys.argv[2], sys.argv[2])
if not g or not g.get("frames"):
    print(f"  {name}: no frames drawn")
    sys.exit(0)
gpu = g["gpu_ms_mean"]
print(f"  {name}, {sys.argv[3]} s, {g['frames']} frames")
print(f"    fps          mean {g['fps_mean']:.1f}  slowest 1 % {g['fps_slowest_1pct']:.1f}"
      f"  (frame {g['frame_ms_mean']:.2f} ms)")
print(f"    ms a frame   CPU (game thread) {r['frame_ms_mean']:.2f}  GPU {gpu:.2f}" if gpu >= 0 else
      f"    ms a frame   CPU (game thread) {r['frame_ms_mean']:.2f}  GPU unknown")
# Every thread of the process, the software renderer's included: what a frame costs even when
# other work shares the machine and stretches the wall-clock figures.
print(f"    process CPU  {g['process_cpu_ms_mean']:.1f} ms a frame, all threads")
print(f"    draw calls   mean {g['draw_calls_mean']:.0f}  max {g['draw_calls_max']}"
      f"  (shadow pass {g['shadow_draw_calls_mean']:.0f})")
print(f"    triangles    mean {g['triangles_mean']:.0f}  max {g['triangles_max']}")
PY
done
