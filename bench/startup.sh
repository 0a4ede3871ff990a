#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up time (launch to the main window mapped) and memory at rest of the workbench,
# on its own Xvfb display. Usage: bench/startup.sh [path/to/vendax] [rounds]
set -eu
vendax=${1:-build/src/gui/vendax}
rounds=${2:-10}
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")" XDG_RUNTIME_DIR="$work"
chmod 700 "$work"
# The display number is written a moment before the server takes connections.
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
times=()
for _ in $(seq "$rounds"); do
    start=$(date +%s%N)
    "$vendax" >/dev/null 2>"$work/stderr" &
    app=$!
    until ! kill -0 $app 2>/dev/null || xdotool search --onlyvisible --name '^Vendax: Emulátor Turingovho stroja$' >/dev/null 2>&1; do
        sleep 0.02
    done
    end=$(date +%s%N)
    kill -0 $app 2>/dev/null || { echo "vendax ended early:"; cat "$work/stderr"; exit 1; }
    times+=($(( (end - start) / 1000000 )))
    sleep 2
    rss=$(awk '/VmRSS/ {print $2}' /proc/$app/status)
    kill $app; wait $app 2>/dev/null || true
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "launch to window shown (ms): $(echo $sorted | tr '\n' ' ')"
echo "median: $(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (rounds + 1) / 2 ))p") ms"
echo "resident memory at rest, last round: $(( rss / 1024 )) MiB ($rss KiB)"
