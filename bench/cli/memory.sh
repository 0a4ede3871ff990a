#!/bin/sh
# SPDX-License-Identifier: MIT
# Peak memory and time of vendax-cli on hostile and very large inputs, from
# /usr/bin/time -v.
#
#   bench/cli/memory.sh path/to/vendax-cli [path/to/older/vendax-cli]
#
# With a second program, the cases it can survive are run with it too, in the same run,
# under a 4 GiB address-space limit. The long suites (a million inputs, about three
# minutes each) run with the first program only; SKIP_LONG=1 leaves them out.
# The inputs (about 220 MB) are made in a scratch folder and removed afterwards.
set -eu
cli=$(realpath "$1")
old=${2:+$(realpath "$2")}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$here/add.tur" .

python3 - <<'PY'
line = b"0 1 1 0 R ;x\r\n"
with open("lines50.tur", "wb") as f:           # 50 MB, 3.6 million program lines
    f.write(line * (50_000_000 // len(line)))
with open("blanks50.tur", "wb") as f:          # a valid line, then 50 MB of blanks
    f.write(b"0 0 0 0 N" + b" " * 50_000_000)
with open("blanks256k.tur", "wb") as f:        # the same at the program size limit
    f.write(b"0 0 0 0 N" + b" " * (256 * 1024 - 9))
with open("tape50.bnd", "wb") as f:            # a 50 MB tape
    f.write(b"0111" + b"1" * 50_000_000)
def suite(name, n):
    with open(name, "wb") as f:
        f.write(b"".join(b"%d %d\r\n" % (1 + i % 7, 1 + i % 5) for i in range(n)))
suite("suite100k.tst", 100_000)
suite("suite1m.tst", 1_000_000)
PY

measure() {
    /usr/bin/time -v "$@" >/dev/null 2>time.txt || true
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' time.txt)
    secs=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' time.txt)
    status=$(sed -n 's/.*Exit status: //p' time.txt)
    printf '%10s KiB %9s  exit %-3s' "$kb" "$secs" "$status"
}

# case LABEL ARGS...: the first program, then the older one when given.
case_() {
    label=$1
    shift
    printf '%-42s' "$label"
    measure "$cli" "$@"
    if [ -n "$old" ]; then
        printf '   older:'
        measure sh -c 'ulimit -v 4194304; exec "$0" "$@"' "$old" "$@"
    fi
    printf '\n'
}

case_ "baseline: run add.tur --input '3 5'" run add.tur --input "3 5"
case_ "program of 3.6 million lines (50 MB)" run lines50.tur
case_ "a line and 50 MB of blanks" run blanks50.tur
case_ "a line and blanks up to 256 KiB" run blanks256k.tur
case_ "tape of 50 MB" run add.tur --tape tape50.bnd --limit 0
case_ "/dev/zero as program" run /dev/zero
case_ "/dev/zero as tape" run add.tur --tape /dev/zero
case_ "/dev/zero as suite" suite add.tur /dev/zero
case_ "suite of 100,000 inputs" suite add.tur suite100k.tst
if [ -z "${SKIP_LONG:-}" ]; then
    old=
    case_ "suite of 1,000,000 inputs" suite add.tur suite1m.tst
    case_ "suite of 1,000,000 inputs, --json" suite add.tur suite1m.tst --json
fi
