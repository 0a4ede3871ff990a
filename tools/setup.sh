# SPDX-License-Identifier: MIT
# Shared by run.sh and test.sh: install what is missing, then configure and build.
# Sourced, not run; expects VENDAX_PACKAGES to list the Debian packages needed.
set -euo pipefail

vendax_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

vendax_install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

VENDAX_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
    qt6-multimedia-dev qt6-svg-dev qt6-l10n-tools qt6-tools-dev qt6-qpa-plugins libqt6svg6 qt6-translations-l10n fonts-liberation2 fonts-dejavu-core
    libgraphviz-dev libpng-dev libzip-dev)

# What the screen reader smoke test reads the window through: the accessibility bus and
# Python's binding to it.
VENDAX_ACCESSIBILITY_PACKAGES=(dbus at-spi2-core python3-gi gir1.2-atspi-2.0)

vendax_build() {
    local dir="$vendax_root/build"
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$vendax_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$dir" --parallel "$(nproc)"
}
