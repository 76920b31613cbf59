#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, but only the ones that are
# missing, so a machine that has everything pays nothing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libpng-dev libjpeg-dev
  libsqlite3-dev libstemmer-dev nlohmann-json3-dev libfmt-dev libfontconfig-dev libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev libsodium-dev libzstd-dev minisign ca-certificates python3 openssl
  fonts-dejavu-core xvfb xauth x11-utils
  clang libclang-rt-14-dev
  desktop-file-utils appstream xdg-utils xdotool dpkg-dev file python3
  shared-mime-info xdg-user-dirs libglib2.0-bin imagemagick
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

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq >/dev/null
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
