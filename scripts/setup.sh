#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need; only what is missing.
set -euo pipefail

packages=(
    cmake g++ ninja-build ccache lld pkg-config
    qtbase5-dev qtbase5-private-dev libqt5svg5-dev qtmultimedia5-dev libqt5multimedia5-plugins
    qttools5-dev qttools5-dev-tools qttranslations5-l10n qt5-image-formats-plugins
    libopencv-core-dev libopencv-imgproc-dev libturbojpeg0-dev libjpeg62-turbo-dev
    xvfb xauth libgl1-mesa-dri fonts-dejavu-core fonts-roboto fontconfig libfontconfig-dev
    libbenchmark-dev libspdlog-dev libxcb1-dev libxcb-xtest0-dev libxcb-xfixes0-dev xcompmgr
    xdotool openbox xfwm4 kwin-x11 dbus x11-utils x11-xserver-utils
)

missing=()
for package in "${packages[@]}"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
