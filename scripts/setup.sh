# Shared set-up of ./run and ./test: install missing Debian packages, then configure and build
# one CMake preset. Sourced, not executed.

chromalift_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

chromalift_missing_packages() {
    local pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
    done < "$chromalift_root/scripts/packages.txt"
}

chromalift_install_packages() {
    local missing
    missing=$(chromalift_missing_packages | tr '\n' ' ')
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
