#!/usr/bin/env bash
# Installs what building, running and testing the program needs on Debian.
# Does nothing when everything is already there.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
    libespeak-ng-dev espeak-ng-data espeak-ng
    libsqlcipher-dev sqlcipher libssl-dev openssl
    fonts-noto-cjk fontconfig libfontconfig-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth pulseaudio
    x11-apps
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
    sudo=sudo
else
    sudo=
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
