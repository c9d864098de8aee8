#!/usr/bin/env bash
# Sets up the machine, builds the project, starts the local sandbox service and opens the
# app against it; the sandbox stops when the app exits. Without a display the app runs
# offscreen. Extra arguments go to the app.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEL_BUILD:-$here/build}
"$here/tools/setup.sh" "$build"

data=${QUORVEL_RUN_DIR:-$here/.run}
mkdir -p "$data/sandbox" "$data/app"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi

sandbox_pid=""
cleanup() { [ -n "$sandbox_pid" ] && kill "$sandbox_pid" 2>/dev/null && wait "$sandbox_pid" 2>/dev/null; true; }
trap cleanup EXIT INT TERM

if [ "${QUORVEL_SANDBOX:-1}" = "1" ]; then
  log="$data/sandbox.log"
  "$build/tools/sandbox/quorvel-sandbox" --port "${QUORVEL_SANDBOX_PORT:-0}" --data-dir "$data/sandbox" >"$log" 2>&1 &
  sandbox_pid=$!
  root=""
  for _ in $(seq 1 100); do
    root=$(head -n 1 "$log" 2>/dev/null | grep -o 'https\?://[^ ]*' || true)
    [ -n "$root" ] && break
    kill -0 "$sandbox_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -n "$root" ]; then
    echo "run: sandbox serves $root (log: $log)"
    export QUORVEL_SERVICE_ROOT="$root"
    origin=${root%/RESTService.svc/}
    export QUORVEL_TRUSTED_CERTIFICATE="$data/sandbox/sandbox-cert.pem"
    export QUORVEL_IMAGE_ROOT="$origin" QUORVEL_MOBILE_WEB_URL="$origin/mobile"
    export QUORVEL_SIBLING_MOBILE_WEB_URL="$origin/sibling-mobile"
    export QUORVEL_FACEBOOK_URL="$origin/social/facebook" QUORVEL_TWITTER_URL="$origin/social/twitter"
    export QUORVEL_CITY_GUIDE_URL="$origin/cityguide"
    export QUORVEL_MAP_TILE_URL="$origin/tiles/{z}/{x}/{y}.png?key={key}" QUORVEL_DIRECTIONS_ROOT="$origin/directions"
    export QUORVEL_STATIC_MAP_URL="$origin/directions/staticmap"
    export QUORVEL_ANALYTICS_TRACKER_URL="$origin/analytics/track" QUORVEL_ANALYTICS_BEACON_URL="$origin/analytics/beacon"
    [ -f "$data/sandbox/route.nmea" ] && export QUORVEL_NMEA_FILE="$data/sandbox/route.nmea"
  else
    echo "run: the sandbox did not start; opening the app alone"
    cleanup; sandbox_pid=""
  fi
fi

export QUORVEL_DATA_DIR=${QUORVEL_DATA_DIR:-$data/app}
"$build/src/QuorvelApp" "$@"
