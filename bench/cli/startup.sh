#!/bin/sh
# SPDX-License-Identifier: MIT
# Start-up of vendax-cli against an older build, measured paired: each round runs the
# old and the new program one right after the other (in alternating order), so that a
# busy neighbour slows both alike. Commands: --version, a 1,000-step run of shuttle.tur,
# and a 1,000-step run with the trace (the page export's path without the page).
#
#   bench/cli/startup.sh path/to/vendax-cli path/to/older/vendax-cli [rounds]
#
# Prints, per command, the median wall and CPU time (user + system) of each program,
# the median of the per-round ratios new/old with their spread (10th to 90th
# percentile), and the peak resident memory. Then lists which of Graphviz, Qt Gui and
# Qt Svg each command of the new program loads (LD_DEBUG=libs).
set -eu
new=$(realpath "$1")
old=$(realpath "$2")
rounds=${3:-40}
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
python3 - "$new" "$old" "$rounds" <<'PY'
import os, statistics, subprocess, sys, time
new, old, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
commands = {
    "--version": ["--version"],
    "run 1,000 steps": ["run", "shuttle.tur", "--limit", "1000"],
    "run 1,000 steps --trace": ["run", "shuttle.tur", "--limit", "1000", "--trace"],
}
def once(program, args):
    start = time.perf_counter()
    p = subprocess.Popen([program] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - start
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss
def pct(values, q):
    v = sorted(values)
    return v[min(len(v) - 1, int(q * len(v)))]
print(f"{rounds} rounds, new {new}, old {old}")
for name, args in commands.items():
    for program in (new, old):          # warm the page cache
        once(program, args)
    rows = {new: [], old: []}
    for r in range(rounds):
        order = (new, old) if r % 2 == 0 else (old, new)
        for program in order:
            rows[program].append(once(program, args))
    def med(program, i):
        return statistics.median(x[i] for x in rows[program])
    wall_ratio = [n[0] / o[0] for n, o in zip(rows[new], rows[old])]
    cpu_ratio = [n[1] / o[1] for n, o in zip(rows[new], rows[old]) if o[1] > 0]
    print(f"\n{name}")
    print(f"  wall ms   new {1000 * med(new, 0):6.1f}   old {1000 * med(old, 0):6.1f}   "
          f"new/old median {statistics.median(wall_ratio):.2f} "
          f"(p10 {pct(wall_ratio, 0.1):.2f}, p90 {pct(wall_ratio, 0.9):.2f})")
    if cpu_ratio:
        print(f"  cpu ms    new {1000 * med(new, 1):6.1f}   old {1000 * med(old, 1):6.1f}   "
              f"new/old median {statistics.median(cpu_ratio):.2f} "
              f"(p10 {pct(cpu_ratio, 0.1):.2f}, p90 {pct(cpu_ratio, 0.9):.2f})")
    print(f"  peak MiB  new {med(new, 2) / 1024:6.1f}   old {med(old, 2) / 1024:6.1f}")
PY
echo
echo "Libraries the new program loads (Graphviz, Qt Gui, Qt Svg, the drawing plug-in):"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for cmd in "--version" "run shuttle.tur --limit 1000" "suite add.tur suite1000.tst" \
           "check add.tur" "grade ../../examples/sucet.tur ../../examples/sucet.tsk" \
           "export add.tur --output $work/page.html" \
           "diagram add.tur --output $work/d.svg" "diagram add.tur --output $work/d.png"; do
    # shellcheck disable=SC2086
    loaded=$(LD_DEBUG=libs "$new" $cmd 2>&1 >/dev/null |
             grep -o 'calling init: [^ ]*\(libgvc\|libQt6Gui\|libQt6Svg\|vendax-diagram\)[^ ]*' |
             sed 's|.*/||' | sort -u | tr '\n' ' ')
    echo "  $cmd: ${loaded:-none}"
done
