#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Puckbook need.
# With "fuzz", also clang and its libFuzzer and sanitizer runtimes (`make fuzz`).
# Does nothing when everything is already there.
set -euo pipefail

# bindfs mounts the FUSE volume that `make bench` backs up and restores on; libfuse3-dev
# builds the tests' FUSE volume of 2-second times (fuse3 mounts it).
packages=(
  cmake g++ make ninja-build clang-format lld
  qt6-base-dev libqt6opengl6-dev libgif-dev libbenchmark-dev libxxhash-dev pkg-config
  xvfb xauth xdotool imagemagick x11-apps poppler-utils bindfs fuse3 libfuse3-dev
  fonts-dejavu-core fonts-liberation2 xdg-utils
)
if [ "${1:-}" = fuzz ]; then
  # llvm-14 brings llvm-symbolizer, which names the lines in a finding's stack.
  packages+=(clang-14 libclang-rt-14-dev llvm-14)
fi

# One query for every package (a package dpkg does not know is left out of its answer).
installed=" $(dpkg-query -W -f='${Package}=${Status} ' "${packages[@]}" 2>/dev/null || true) "
missing=()
for p in "${packages[@]}"; do
  [[ "$installed" == *" $p=install ok installed "* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
