#!/usr/bin/env bash
# Installs what building and testing need, where it is missing (Debian 12).
set -euo pipefail
pkgs=(cmake ninja-build g++ qt6-base-dev qt6-charts-dev qt6-svg-dev libgl-dev libgtest-dev libgmock-dev
      qt6-translations-l10n fontconfig fonts-dejavu-core fonts-symbola clang-format
      dpkg-dev file desktop-file-utils appstream shared-mime-info libglib2.0-bin groff-base
      libsqlite3-dev python3 qt6-l10n-tools xvfb dbus at-spi2-core python3-pyatspi xdotool)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd=sudo
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
