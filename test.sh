#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Install what is missing, build, and run every test through CTest.
source "$(dirname "$0")/tools/setup.sh"
vendax_install_missing "${VENDAX_BUILD_PACKAGES[@]}" xvfb xauth xdotool python3 \
    desktop-file-utils appstream shared-mime-info chromium pulseaudio pulseaudio-utils \
    "${VENDAX_ACCESSIBILITY_PACKAGES[@]}"
vendax_build
cd "$vendax_root/build"
# The tests expect the program as it starts for a new user: Slovak, with no language chosen
# in the About window nor asked for by VENDAX_LANG.
unset VENDAX_LANG
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 "$@"
