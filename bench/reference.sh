#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A class against a model solution: 300 programs over 100 generated inputs ("1..10 1..10",
# compared by units), and as the baseline in the same hyperfine run the same 300 programs
# on a case file that writes the same 100 inputs out with the units they must give.
#
#   bench/reference.sh build-rel/src/cli/vendax-cli
#
# The programs are those of bench/grade.sh: a third add correctly, a third halt one unit
# too many, and a third never halt, so that every case of theirs runs to the limit of 500
# steps. Needs hyperfine (apt-get install hyperfine).
set -euo pipefail
cli=$(realpath "${1:?path to vendax-cli}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "$0")/class.sh"
write_class "$work" 300
crlf "0 1 1 0 R ;" "0 0 1 1 R ;" "1 1 1 1 R ;" "1 0 0 2 L ;" "2 1 0 3 N ;" >"$work/model.tur"
for k in $(seq 1 10); do
    for m in $(seq 1 10); do
        crlf "$k $m => halt units=$((k + m))"
    done
done >"$work/cases.tsk"

cd "$work"
{ "$cli" grade "${programs[@]}" cases.tsk || true; } | tail -1
{ "$cli" grade "${programs[@]}" --reference model.tur --inputs "1..10 1..10" \
    --compare units || true; } | tail -1
hyperfine -N -i --warmup 2 --runs "${RUNS:-10}" \
    -n "300 x 100 cases of a case file" "$cli grade ${programs[*]} cases.tsk --jobs 1" \
    -n "300 x 100 inputs against a model" \
    "$cli grade ${programs[*]} --reference model.tur --inputs '1..10 1..10' --compare units --jobs 1"
