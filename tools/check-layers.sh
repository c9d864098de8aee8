#!/usr/bin/env bash
# Checks that the includes of src/ point down the layers (see the README's layout paragraph):
# prints every include that points into a folder its own folder may not include, and fails
# when there is one.
set -euo pipefail
src=$(cd "$(dirname "$0")/../src" && pwd)

# The project folders each folder may include, its own folder included.
declare -A allowed=(
  [platform]="platform"
  [config]="platform config"
  [utils]="platform config utils vehicleTypes"
  [vehicleTypes]="platform config utils vehicleTypes"
  [core]="platform config utils vehicleTypes core"
  [events]="platform config utils vehicleTypes core events components renderer"
  [components]="platform config utils vehicleTypes core events components renderer"
  [renderer]="platform config utils vehicleTypes core events components renderer"
  [views]="platform config utils vehicleTypes core events components renderer views viewpresentors"
  [viewpresentors]="platform config utils vehicleTypes core events components renderer views viewpresentors"
  [app]="platform config utils vehicleTypes core events components renderer views viewpresentors app"
)
# Single headers a lower folder may include all the same: the base screen the navigator builds
# screens from, and the in-app web view that the privacy pop-up shows.
exceptions=" core:views/QuorvelView.h events:views/QuorvelView.h components:views/QuorvelView.h \
renderer:views/QuorvelView.h components:views/CustomWebView.h "

status=0
cd "$src"
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS=: read -r file _ header; do
    target=${header%%/*}
    [ -n "${allowed[$target]+set}" ] || continue # a local header or one of the build's
    case " ${allowed[$folder]} " in *" $target "*) continue ;; esac
    case "$exceptions" in *" $folder:$header "*) continue ;; esac
    echo "layers: src/$file includes \"$header\", above its folder $folder/"
    status=1
  done < <(grep -rHo --include='*.h' --include='*.cpp' '^#include "[^"]*"' "$folder" \
           | sed 's/:#include "/::/; s/"$//')
done
exit $status
