#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing) and builds it.
# Usage: tools/setup.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
shift || true

mapfile -t wanted < <(grep -v '^#' "$here/tools/packages.txt" | sed '/^\s*$/d')
missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The second locale the test suite runs under (tools/test.sh): generated from Debian's locale
# data once, then found by `locale -a` on later runs.
for loc in de_DE.UTF-8; do
  short=$(echo "$loc" | sed 's/UTF-8$/utf8/')
  if ! locale -a 2>/dev/null | grep -qx "$short"; then
    echo "setup: generating the locale $loc"
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    # Debian lists every locale commented out; enable this one (or add it when missing).
    if grep -qxF "# $loc UTF-8" /etc/locale.gen; then
      $sudo_cmd sed -i "s/^# \($loc UTF-8\)\$/\1/" /etc/locale.gen
    elif ! grep -qxF "$loc UTF-8" /etc/locale.gen; then
      echo "$loc UTF-8" | $sudo_cmd tee -a /etc/locale.gen >/dev/null
    fi
    $sudo_cmd locale-gen >/dev/null
  fi
done

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
cmake --build "$build"
