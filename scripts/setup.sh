#!/usr/bin/env bash
# Installs the Debian packages Orbelune needs, only those that are missing.
# Quick when everything is present: one dpkg-query, no apt call.
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libpng-dev libepoxy-dev libglm-dev libfontconfig-dev libx11-dev
  libinih-dev libimgui-dev libfreetype-dev
  fonts-ipafont-gothic
  xvfb xauth xdotool x11-utils imagemagick faketime libgl1-mesa-dri xfonts-base ratpoison
  desktop-file-utils appstream dpkg-dev file groff-base librsvg2-bin
  valgrind
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "setup: installing ${missing[*]}" >&2
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
