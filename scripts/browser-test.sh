#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser build tested in a real browser: installs the toolchain and headless Chromium when
# missing, builds build/web and plays it by touch (tests/platform/web/browser_test.py).
set -euo pipefail
source "$(dirname "$0")/setup.sh"
# The desktop build's packages too: its icon tool draws the page's icons.
chromalift_install_packages "$chromalift_root/scripts/packages.txt"
chromalift_install_packages "$chromalift_root/scripts/web-packages.txt"
chromalift_install_packages "$chromalift_root/scripts/browser-test-packages.txt"
chromalift_build_web
# Debian's Python, which has Debian's selenium and PIL whatever python3 comes first on PATH.
/usr/bin/python3 "$chromalift_root/tests/platform/web/browser_test.py" "$chromalift_root/build/web" "$@"
