# SPDX-License-Identifier: MIT
# Shared set-up of ./run and ./test: install missing Debian packages, then configure and build
# one CMake preset. Sourced, not executed.

chromalift_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The packages of a list (scripts/packages.txt unless another is named) that are not installed.
chromalift_missing_packages() {
    local pkg list="${1:-$chromalift_root/scripts/packages.txt}"
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
    done < "$list"
}

chromalift_install_packages() {
    local missing
    missing=$(chromalift_missing_packages "$@" | tr '\n' ' ')
    [[ -z "${missing// /}" ]] && return 0
    if [[ $(id -u) -eq 0 ]]; then
        echo "Installing missing packages: $missing" >&2
        DEBIAN_FRONTEND=noninteractive apt-get update -qq
        # shellcheck disable=SC2086
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
    else
        echo "Chromalift needs these Debian packages. Install them with:" >&2
        echo "  sudo apt-get install -y $missing" >&2
        return 1
    fi
}

chromalift_build() {
    local preset="$1"
    cmake --preset "$preset" -S "$chromalift_root" >/dev/null
    cmake --build --preset "$preset" -j "$(nproc)"
}

# The browser build (build/web), with Emscripten. Its JavaScript tools need Debian's node modules
# (acorn), which a node installed elsewhere does not see on its own.
chromalift_build_web() {
    (
        cd "$chromalift_root"  # presets are read from the working directory
        export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
        # The page's icons are drawn by the desktop build's icon tool.
        cmake --preset release >/dev/null
        cmake --build --preset release --target chromalift-icons
        cmake --preset web -DCHROMALIFT_ICON_TOOL="$chromalift_root/build/release/chromalift-icons" \
            >/dev/null
        cmake --build --preset web -j "$(nproc)"
    )
}
