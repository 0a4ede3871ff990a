#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Install what is missing, build, and start the workbench.
source "$(dirname "$0")/tools/setup.sh"
vendax_install_missing "${VENDAX_BUILD_PACKAGES[@]}"
vendax_build
exec "$vendax_root/build/src/gui/vendax" "$@"
