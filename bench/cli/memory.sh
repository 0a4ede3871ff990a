#!/bin/sh
# Peak memory of vendax-cli on hostile and very large inputs, from /usr/bin/time -v.
# Usage: bench/cli/memory.sh path/to/vendax-cli
# Makes its inputs in a scratch folder (about 170 MB) and removes them afterwards.
set -eu
cli=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$here/add.tur" "$here/shuttle.tur" .

# 50 MB of program lines (4.8 million of them), a valid line followed by 50 MB of blanks,
# a 50 MB tape, and a suite of a million inputs.
python3 - <<'PY'
line = b"0 1 1 0 R ;x\r\n"
with open("lines50.tur", "wb") as f:
    f.write(line * (50_000_000 // len(line)))
with open("blanks50.tur", "wb") as f:
    f.write(b"0 0 0 0 N" + b" " * 50_000_000)
with open("tape50.bnd", "wb") as f:
    f.write(b"0111" + b"1" * 50_000_000)
with open("suite1m.tst", "wb") as f:
    f.write(b"".join(b"%d %d\r\n" % (1 + i % 7, 1 + i % 5) for i in range(1_000_000)))
PY

peak() {
    label=$1
    shift
    /usr/bin/time -v "$cli" "$@" >/dev/null 2>time.txt || true
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' time.txt)
    secs=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' time.txt)
    status=$(sed -n 's/.*Exit status: //p' time.txt)
    printf '%-40s %8s KiB  %10s  exit %s\n' "$label" "$kb" "$secs" "$status"
}

peak "baseline: run add.tur" run add.tur --input "3 5"
peak "program of 4.8 million lines (50 MB)" run lines50.tur
peak "one line and 50 MB of blanks" run blanks50.tur
peak "tape of 50 MB" run add.tur --tape tape50.bnd
peak "/dev/zero as program" run /dev/zero
peak "/dev/zero as tape" run add.tur --tape /dev/zero
peak "/dev/zero as suite" suite add.tur /dev/zero
peak "suite of 1,000,000 inputs" suite add.tur suite1m.tst
peak "suite of 1,000,000 inputs, --json" suite add.tur suite1m.tst --json
