#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of the workbench against a minimal Qt Widgets window (bench_minimal_window), on
# their own Xvfb display, the two launched in turn. For each launch: the processor time
# (user + system) the process has used when its window is first shown and painted, the wall
# time from the launch to then, and the resident memory two seconds later (at rest). Both
# programs report the first two themselves (VENDAX_STARTUP_REPORT), so that no polling
# client adds its own delay.
# Usage: bench/startup.sh [path/to/vendax] [path/to/bench_minimal_window] [rounds]
set -eu
vendax=${1:-build/src/gui/vendax}
baseline=${2:-build/bench/bench_minimal_window}
rounds=${3:-10}
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")" XDG_RUNTIME_DIR="$work" VENDAX_STARTUP_REPORT=1
export QT_QPA_PLATFORM=xcb
chmod 700 "$work"
# The display number is written a moment before the server takes connections.
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# launch NAME PROGRAM: appends "cpu_ms wall_ms rss_kib" to $work/NAME.
launch() {
    local start app line
    : >"$work/stderr"
    start=$(date +%s%N)
    "$2" >/dev/null 2>"$work/stderr" &
    app=$!
    until line=$(grep -m1 '^shown: ' "$work/stderr"); do
        kill -0 $app 2>/dev/null || { echo "$1 ended early:"; cat "$work/stderr"; exit 1; }
        sleep 0.01
    done
    sleep 2
    local rss
    rss=$(awk '/VmRSS/ {print $2}' /proc/$app/status)
    kill $app
    wait $app 2>/dev/null || true
    echo "$line" | sed -E 's/.*cpu_us=([0-9]+) realtime_ns=([0-9]+).*/\1 \2/' |
        awk -v start="$start" -v rss="$rss" '{ printf "%.1f %.1f %d\n", $1 / 1000, ($2 - start) / 1e6, rss }' \
            >>"$work/$1"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
# One launch each not counted: the first start reads the libraries and fonts from disk.
launch warmup "$baseline"
launch warmup "$vendax"
for round in $(seq "$rounds"); do
    # Alternate which goes first, so that neither always follows the other.
    if [ $((round % 2)) -eq 1 ]; then
        launch baseline "$baseline"
        launch vendax "$vendax"
    else
        launch vendax "$vendax"
        launch baseline "$baseline"
    fi
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
range() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s-%s", lo, hi }'; }
column() { awk -v c="$2" '{ print $c }' "$work/$1"; }
ratios() { paste -d' ' "$work/vendax" "$work/baseline" | awk -v c="$1" -v n=3 '{ printf "%.3f\n", $c / $(c + n) }'; }
printf '%-32s %18s %18s %14s\n' "$rounds rounds, median (range)" vendax "minimal window" "ratio (pairs)"
for figure in "1 processor time to shown (ms)" "2 wall time to shown (ms)" "3 resident at rest (KiB)"; do
    c=${figure%% *}
    printf '%-32s %18s %18s %14s\n' "${figure#* }" \
        "$(column vendax "$c" | median) ($(column vendax "$c" | range))" \
        "$(column baseline "$c" | median) ($(column baseline "$c" | range))" \
        "$(ratios "$c" | median) ($(ratios "$c" | range))"
done
