#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A class at once: 300 programs x 20 cases with the default step limit, graded by
# vendax-cli grade on every core and, as the baseline in the same run, with one job.
#
#   bench/grade.sh build-bench/src/cli/vendax-cli
#
# A third of the programs add correctly, a third halt one unit too many, and a third
# never halt, so that every case of theirs runs to the limit of 500 steps. The cases are
# additions of 1 to 20 units to 1 to 20 units. Needs hyperfine (apt-get install hyperfine).
set -euo pipefail
cli=$(realpath "${1:?path to vendax-cli}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

crlf() { printf '%s\r\n' "$@"; }
programs=()
for i in $(seq -w 1 300); do
    f="$work/student$i.tur"
    case $((10#$i % 3)) in
    0) crlf "0 1 1 0 R ;" "0 0 1 1 R ;" "1 1 1 1 R ;" "1 0 0 2 L ;" "2 1 0 3 N ;" >"$f" ;;
    1) crlf "0 1 1 0 R ;" "0 0 1 1 R ;" "1 1 1 1 R ;" "1 0 0 2 L ;" >"$f" ;;
    2) crlf "0 1 1 0 R ;" "0 0 1 1 R ;" "1 1 1 1 R ;" "1 0 0 1 N ;" >"$f" ;;
    esac
    programs+=("student$i.tur")
done
for k in $(seq 1 20); do
    m=$(((k * 7) % 20 + 1))
    crlf "$k $m => halt units=$((k + m))"
done >"$work/cases.tsk"

cd "$work"
{ "$cli" grade "${programs[@]}" cases.tsk || true; } | tail -1
hyperfine -N -i --warmup 2 --runs "${RUNS:-10}" \
    -n "jobs=1" "$cli grade ${programs[*]} cases.tsk --jobs 1" \
    -n "jobs=$(nproc) (default)" "$cli grade ${programs[*]} cases.tsk"
