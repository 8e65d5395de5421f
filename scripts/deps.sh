# Shared by scripts/run and scripts/test: installs the Debian packages that are
# missing, asking dpkg first so that nothing runs when all are there.

tvc_install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Telepítés: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running the editor needs.
TVC_BUILD_PACKAGES=(build-essential cmake ninja-build qt6-base-dev qt6-image-formats-plugins
                    libgl-dev fonts-dejavu-core fonts-noto-color-emoji qt6-translations-l10n
                    libfreetype-dev zlib1g-dev)
