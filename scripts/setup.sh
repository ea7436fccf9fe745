#!/usr/bin/env bash
# Installs the Debian packages that building, testing, playing and fuzzing need.
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-dev pkg-config ccache
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    nlohmann-json3-dev libpugixml-dev libssl-dev libcurl4-openssl-dev
    libcairo2-dev libvorbis-dev libogg-dev libfontconfig-dev fonts-wqy-microhei
    libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/tmp/shooter-setup.log 2>&1 || { cat /tmp/shooter-setup.log; exit 1; }
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >>/tmp/shooter-setup.log 2>&1 || { cat /tmp/shooter-setup.log; exit 1; }
