#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real workbench on its own X server, presses F9, Ctrl+F2, F8 and F7 as real
# key events, checks that it is alive and its window still shows, then closes the window
# as a window manager would and expects a clean exit. Needs Xvfb, xdotool and python3.
set -u
vendax=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; echo "--- stderr of vendax:"; cat "$work/stderr" 2>/dev/null; exit 1; }

for tool in Xvfb xdotool python3; do
    command -v $tool >/dev/null || fail "$tool is not installed"
done

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
# The display number is written a moment before the server takes connections.
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A kept unsaved program from the person's own sessions would greet the window with a question.
export VENDAX_STATE_DIR="$work/state"
unset QT_QPA_PLATFORM

"$vendax" >"$work/stdout" 2>"$work/stderr" &
app=$!

window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Vendax: Emulátor Turingovho stroja$' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 $app 2>/dev/null || fail "vendax ended before showing its window"
    sleep 0.1
done
[ -n "$window" ] || fail "the main window did not show"

xdotool windowfocus --sync "$window" || fail "could not focus the main window"
for keys in F9 ctrl+F2 F8 F7; do
    xdotool key --delay 50 "$keys"
    sleep 0.3
done
sleep 1.5 # a few timer ticks of the timed stepping
kill -0 $app 2>/dev/null || fail "vendax died after the keys"
xdotool search --onlyvisible --name '^Vendax: Emulátor Turingovho stroja$' | grep -qx "$window" \
    || fail "the main window no longer shows"

python3 "$here/x11close.py" "$window" || fail "could not ask the window to close"
for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && fail "vendax did not end after its window was closed"
wait $app
status=$?
[ $status -eq 0 ] || fail "vendax exited with status $status"

# Nothing on stderr beyond what a machine without an audio device says.
unexpected=$(grep -v -i -E 'pulseaudio|audio device|alsa|pa_context' "$work/stderr")
[ -z "$unexpected" ] || fail "unexpected messages on stderr: $unexpected"
echo "smoke test passed"
