#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Safe to run again: packages already present are skipped quickly.
set -euo pipefail

PKGS=(
  cmake ninja-build g++ pkg-config make
  ccache mold   # compiler cache for rebuilds, a faster linker
  qt6-base-dev qt6-declarative-dev qt6-multimedia-dev qt6-tools-dev qt6-tools-dev-tools qt6-svg-dev
  libqt6sql6-sqlite libqt6svg6 qt6-translations-l10n
  libxcb1-dev libxcb-keysyms1-dev
  libespeak-ng-dev espeak-ng-data
  fonts-wqy-microhei
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  qt6-qpa-plugins
  dbus dbus-x11
  libime-bin ibus-table   # build the Wubi 98 input method for fcitx5 and ibus (and its tests)
  file dpkg-dev   # the Debian package (make package)
  poppler-utils  # pdftotext and pdftoppm read back the printed result in the tests
)

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get -o DPkg::Lock::Timeout=900 update -q
  $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
fi
