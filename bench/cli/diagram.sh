#!/bin/sh
# SPDX-License-Identifier: MIT
# The state diagram as PNG against the same diagram as SVG, for the most tangled programs
# of 255 lines (bench_diagram writes them: every line its own arrow to a random state,
# long state names and symbols; see Tangled in bench/BenchDiagram.cpp). Each round runs
#
#   vendax-cli diagram PROGRAM.tur --output d.svg
#   vendax-cli diagram PROGRAM.tur --output d.png
#
# one right after the other (in alternating order), so that a busy neighbour slows both
# alike, and the SVG is the baseline of the same run.
#
#   bench/cli/diagram.sh path/to/bench_diagram path/to/vendax-cli [rounds]
#
# Prints, per program, the picture's size, the median CPU time (user + system) of each
# command and the median of the per-round ratios PNG/SVG; then the slowest PNG. A program
# whose picture is too large to draw (vendax-cli refuses it, exit status 70) is listed
# as refused.
set -eu
generator=$(realpath "$1")
cli=$(realpath "$2")
rounds=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$generator" --programs="$work"
cd "$work"
python3 - "$cli" "$rounds" <<'PY'
import glob, os, statistics, struct, subprocess, sys
cli, rounds = sys.argv[1], int(sys.argv[2])
def once(program, output):
    p = subprocess.Popen([cli, "diagram", program, "--output", output],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    return os.waitstatus_to_exitcode(status), usage.ru_utime + usage.ru_stime
def size(png):
    with open(png, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])
print(f"{cli}, {rounds} rounds")
print(f"{'program':22} {'pixels':>13} {'svg s':>7} {'png s':>7} {'png/svg':>8}")
slowest = (0, "")
for program in sorted(glob.glob("tangled-*.tur"), key=lambda n: [int(x) for x in n[8:-4].split("-")]):
    code, _ = once(program, "d.png")
    if code != 0:
        print(f"{program:22} refused (exit status {code})")
        continue
    w, h = size("d.png")
    svg, png = [], []
    for r in range(rounds):
        for kind in (("svg", "png") if r % 2 == 0 else ("png", "svg")):
            _, cpu = once(program, "d." + kind)
            (svg if kind == "svg" else png).append(cpu)
    ratio = statistics.median(p / s for p, s in zip(png, svg))
    median_png = statistics.median(png)
    slowest = max(slowest, (median_png, program))
    print(f"{program:22} {w:>6} x {h:<6}{statistics.median(svg):7.2f} {median_png:7.2f} {ratio:8.1f}")
print(f"slowest PNG: {slowest[1]}, {slowest[0]:.2f} s")
PY
