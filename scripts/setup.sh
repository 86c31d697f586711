#!/usr/bin/env bash
# Installs every build and run dependency from Debian packages.
# Idempotent: when everything is already installed it returns at once.
# Arguments name further packages a script needs beyond the build's own
# (scripts/fuzz.sh asks for clang this way).
set -euo pipefail

packages=(
  cmake g++ make pkgconf
  qt6-base-dev libgl-dev qt6-multimedia-dev qt6-translations-l10n qt6-svg-dev libx11-dev
  qt6-l10n-tools qt6-tools-dev
  libpugixml-dev libfreetype-dev libfontconfig-dev libusb-1.0-0-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-zenhei fonts-liberation2
  "$@"
)

# One dpkg query for all packages: the names of those installed.
installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${packages[@]}" 2>/dev/null \
  | awk '$1 == "installed" { sub(/:.*/, "", $2); print $2 }' || true)
missing=()
for p in "${packages[@]}"; do
  if ! grep -qxF "$p" <<<"$installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
