#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A class at once: 300 programs x 20 cases with the default step limit, graded by
# vendax-cli grade, against the same cases run on bare machines in a loop
# (bench_grade_kernel), in one run:
#
#   bench/grade.sh build-bench/src/cli/vendax-cli [build-bench/bench/bench_grade_kernel]
#
# (configure build-bench with -DVENDAX_BENCH=ON). A third of the programs add correctly,
# a third halt one unit too many, and a third never halt, so that every case of theirs
# runs to the limit of 500 steps. The cases are additions of 1 to 20 units to 1 to 20
# units. The commands take turns, RUNS times each (default 10), so that a busy moment of
# a shared machine falls on all of them. Printed: the median CPU time (user + system) and
# wall time of each with their range, grade's CPU time as a ratio to the bare machines'
# (whole, and without the start-up that `vendax-cli --version` measures), the wall time
# of --jobs 1 as a ratio to --jobs 2, and the CPU time of --jobs 2 as a ratio to --jobs 1
# (what the second job costs beyond the work it takes over). The load average before the
# run says how idle the cores were, the one after whether they stayed so. With
# OLD_CLI=path/to/an/older/vendax-cli its grade --jobs 1 and --jobs 2 take their turns
# too: its CPU time with one job is printed as a ratio to this one's, and its two ratios
# of one job to two. CLASS=3000 grades that many programs instead
# of 300, LIMIT=20000 runs every case up to that step limit instead of 500 (the loops
# then outweigh the printing of the results).
set -euo pipefail
class=${CLASS:-300}
limit=${LIMIT:-500}
cli=$(realpath "${1:?path to vendax-cli}")
kernel=$(realpath "${2:-$(dirname "$cli")/../../bench/bench_grade_kernel}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "$0")/class.sh"
write_class "$work" "$class"
for k in $(seq 1 20); do
    m=$(((k * 7) % 20 + 1))
    crlf "$k $m => halt units=$((k + m))" >>"$work/cases.tsk"
    echo "$k $m" >>"$work/inputs.txt"
done

cd "$work"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
graded=$({ "$cli" grade "${programs[@]}" cases.tsk --jobs 1 --limit "$limit" || true; } | tail -1)
bare=$("$kernel" "$limit" inputs.txt "${programs[@]}")
echo "grade: $graded; bare machines: $bare"
[ "$graded" = "$bare" ] || { echo "the two disagree" >&2; exit 1; }

python3 - "${RUNS:-10}" "$cli" "$kernel" "$limit" "${programs[@]}" <<'PY'
import os, resource, statistics, subprocess, sys, time
runs, cli, kernel, limit = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
programs = sys.argv[5:]
commands = {
    "bare machines": [kernel, limit, "inputs.txt"] + programs,
    "--version": [cli, "--version"],
    "grade --jobs 1": [cli, "grade"] + programs + ["cases.tsk", "--jobs", "1", "--limit", limit],
    "grade --jobs 2": [cli, "grade"] + programs + ["cases.tsk", "--jobs", "2", "--limit", limit],
}
if os.environ.get("OLD_CLI"):
    for jobs in ("1", "2"):
        commands["old grade -j " + jobs] = [os.environ["OLD_CLI"], "grade"] + programs + [
            "cases.tsk", "--jobs", jobs, "--limit", limit]
cpu = {name: [] for name in commands}
wall = {name: [] for name in commands}
for _ in range(runs):
    for name, command in commands.items():
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wall[name].append(time.perf_counter() - start)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu[name].append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
med = lambda xs: statistics.median(xs)
for name in commands:
    print(f"{name:15} CPU {med(cpu[name])*1000:7.1f} ms ({min(cpu[name])*1000:.1f}-"
          f"{max(cpu[name])*1000:.1f})   wall {med(wall[name])*1000:7.1f} ms "
          f"({min(wall[name])*1000:.1f}-{max(wall[name])*1000:.1f})")
print(f"grade --jobs 1 CPU / bare machines CPU: "
      f"{med(cpu['grade --jobs 1']) / med(cpu['bare machines']):.2f}")
print(f"(grade --jobs 1 - --version) CPU / bare machines CPU: "
      f"{(med(cpu['grade --jobs 1']) - med(cpu['--version'])) / med(cpu['bare machines']):.2f}")
if "old grade -j 1" in commands:
    print(f"old grade --jobs 1 CPU / grade --jobs 1 CPU: "
          f"{med(cpu['old grade -j 1']) / med(cpu['grade --jobs 1']):.2f}")
print(f"grade --jobs 1 wall / grade --jobs 2 wall: "
      f"{med(wall['grade --jobs 1']) / med(wall['grade --jobs 2']):.2f}")
print(f"grade --jobs 2 CPU / grade --jobs 1 CPU: "
      f"{med(cpu['grade --jobs 2']) / med(cpu['grade --jobs 1']):.2f}")
if "old grade -j 1" in commands:
    print(f"old: --jobs 1 wall / --jobs 2 wall: "
          f"{med(wall['old grade -j 1']) / med(wall['old grade -j 2']):.2f}, "
          f"--jobs 2 CPU / --jobs 1 CPU: "
          f"{med(cpu['old grade -j 2']) / med(cpu['old grade -j 1']):.2f}")
with open("/proc/loadavg") as f:
    print("load average after:", " ".join(f.read().split()[:3]))
PY
