#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# Checks what a Linux desktop and Debian see of an installed Vendax.
#
#   packaging/check.sh BUILD_DIR         the desktop entry, the AppStream metadata, the
#                                        file types and their icons, the copyright file,
#                                        all as `cmake --install` lays them out
#   packaging/check.sh --deb BUILD_DIR   also builds the .deb in BUILD_DIR with CPack
#                                        and runs lintian on it
#
# CTest runs the first form (test_packaging). Exit status: 0 all good, 1 a check failed,
# 77 a tool is missing (CTest reports the test as skipped).
set -euo pipefail

src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deb=0
if [ "${1:-}" = "--deb" ]; then
    deb=1
    shift
fi
if [ $# -ne 1 ] || [ ! -f "$1/CMakeCache.txt" ]; then
    echo "usage: $0 [--deb] BUILD_DIR   (a configured and built build folder)" >&2
    exit 64
fi
build=$(cd "$1" && pwd)

need() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is missing (apt-get install desktop-file-utils appstream" \
                "shared-mime-info, and lintian for --deb)"
            exit 77
        fi
    done
}
need desktop-file-validate appstreamcli update-mime-database update-desktop-database "${CMAKE:-cmake}"
[ $deb -eq 1 ] && need lintian "${CPACK:-cpack}"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() { echo "ok:   $*"; }

# Every command's output is shown, so a log of this script is the record of the results.
run() {
    local what=$1
    shift
    local out
    if out=$("$@" 2>&1); then
        pass "$what"
    else
        fail "$what"
    fi
    [ -n "$out" ] && printf '%s\n' "$out" | sed 's/^/      /'
    return 0
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# Laid out as the package lays it out, in a folder of its own. DESTDIR also keeps the
# install from touching the caches of this machine.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" "${CMAKE:-cmake}" --install "$build" --prefix /usr --component vendax >/dev/null
share="$stage/usr/share"
desktop="$share/applications/vendax.desktop"
mimexml="$share/mime/packages/vendax.xml"
metainfo=$(ls "$share"/metainfo/*.metainfo.xml)

# desktop-file-validate exits 0 on warnings and hints; any line it prints is a fault.
out=$(desktop-file-validate "$desktop" 2>&1) || true
if [ -z "$out" ]; then
    pass "desktop-file-validate vendax.desktop"
else
    fail "desktop-file-validate vendax.desktop"
    printf '%s\n' "$out" | sed 's/^/      /'
fi

run "appstreamcli validate --no-net $(basename "$metainfo")" \
    appstreamcli validate --no-net "$metainfo"
# The metadata together with the desktop entry it launches and that entry's icon.
run "appstreamcli validate-tree --no-net (the installed tree)" \
    appstreamcli validate-tree --no-net "$stage"

newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d '"' -f 2)
if [ "$newest" = "$version" ]; then
    pass "the newest release in the metadata is the project's version $version"
else
    fail "the newest release in the metadata is $newest, the project's version is $version"
fi

# File types: each has its icon, and every type the desktop entry opens is declared.
types=$(grep -o '<mime-type type="[^"]*"' "$mimexml" | cut -d '"' -f 2)
for type in $types; do
    icon="$share/icons/hicolor/scalable/mimetypes/${type//\//-}.svg"
    [ -f "$icon" ] && pass "$type has its icon" || fail "$type has no icon ${icon#"$stage"}"
done
opened=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' ')
[ -n "$opened" ] || fail "the desktop entry has no MimeType="
for type in $opened; do
    if grep -qx "$type" <<<"$types"; then
        pass "the desktop entry's $type is declared in vendax.xml"
    else
        fail "the desktop entry opens $type, which vendax.xml does not declare"
    fi
done
grep -q '^Exec=vendax %F$' "$desktop" && pass "Exec= passes the files (%F)" ||
    fail "Exec= does not pass the files as %F"

# The caches a desktop reads, built from the installed files alone.
# The search path names the staged folder, or the tool adds a note that it is not there.
out=$(XDG_DATA_DIRS="$share" update-mime-database "$share/mime" 2>&1) || true
if [ -z "$out" ]; then
    pass "update-mime-database reads vendax.xml without a complaint"
else
    fail "update-mime-database complains about vendax.xml"
    printf '%s\n' "$out" | sed 's/^/      /'
fi
for pair in text/x-vendax-program:tur text/x-vendax-tape:bnd text/x-vendax-suite:tst \
    text/x-vendax-tests:tsk; do
    if grep -qx "50:${pair%%:*}:\*\.${pair##*:}" "$share/mime/globs2"; then
        pass "*.${pair##*:} is ${pair%%:*}"
    else
        fail "*.${pair##*:} is not ${pair%%:*} in the MIME database"
    fi
done
update-desktop-database "$share/applications"
for type in $opened; do
    if grep -q "^$type=.*vendax\.desktop" "$share/applications/mimeinfo.cache"; then
        pass "$type opens with vendax.desktop"
    else
        fail "$type is not given to vendax.desktop"
    fi
done

# The copyright file carries the licence of LICENSE, word for word.
copyright="$share/doc/vendax/copyright"
if [ ! -f "$copyright" ]; then
    fail "no share/doc/vendax/copyright"
elif diff <(sed -n '/^Permission/,$p' "$src/LICENSE") \
    <(sed -n '/^ Permission/,$p' "$copyright" | sed -e 's/^ //' -e 's/^\.$//') >/dev/null; then
    pass "share/doc/vendax/copyright has the licence of LICENSE"
else
    fail "share/doc/vendax/copyright and LICENSE give different licence texts"
fi
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$copyright" && pass "the copyright file is in the machine-readable format" ||
    fail "the copyright file lacks the machine-readable format's Format: line"

if [ $deb -eq 1 ]; then
    (cd "$build" && "${CPACK:-cpack}" -G DEB >/dev/null)
    package=$(ls -t "$build"/vendax_*.deb | head -n 1)
    echo "lintian $(basename "$package"):"
    # The one warning left is for Debian's own archive, which this package does not go
    # to: its first changelog entry closes no "intent to package" bug.
    run "lintian: no errors and no warnings" \
        lintian --display-info --pedantic --suppress-tags initial-upload-closes-no-bugs \
        --fail-on error,warning "$package"
fi

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
