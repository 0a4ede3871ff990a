# SPDX-License-Identifier: MIT
# Sourced by the grading benchmarks: the class they grade.
#
#   write_class FOLDER COUNT
#
# writes COUNT programs studentNNN.tur into FOLDER (CR LF, as the window saves them) and
# lists their names in the array `programs`. A third add two groups of units correctly, a
# third halt one unit too many, and a third never halt, so that every case of theirs runs
# to the step limit.

crlf() { printf '%s\r\n' "$@"; }

write_class() {
    local folder=$1 count=$2 i f
    programs=()
    for i in $(seq -w 1 "$count"); do
        f="$folder/student$i.tur"
        case $((10#$i % 3)) in
        0) crlf "0 1 1 0 R ;" "0 0 1 1 R ;" "1 1 1 1 R ;" "1 0 0 2 L ;" "2 1 0 3 N ;" >"$f" ;;
        1) crlf "0 1 1 0 R ;" "0 0 1 1 R ;" "1 1 1 1 R ;" "1 0 0 2 L ;" >"$f" ;;
        2) crlf "0 1 1 0 R ;" "0 0 1 1 R ;" "1 1 1 1 R ;" "1 0 0 1 N ;" >"$f" ;;
        esac
        programs+=("student$i.tur")
    done
}
