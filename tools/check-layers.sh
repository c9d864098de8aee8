#!/usr/bin/env bash
# Checks that the includes of src/ point down the layers (see the README's layout paragraph):
# prints every include that points into a folder its own folder may not include, and fails
# when there is one. Usage: tools/check-layers.sh [source folder, default src/]
#
# Each include is resolved to the file the compiler takes, whatever its form ("a/B.h", a bare
# "B.h", <B.h>, "../a/B.h", "# include"): a quoted name first in the including file's folder,
# then, like a name in angle brackets, in the include folders src/CMakeLists.txt passes, in its
# order. An include that resolves to no file of src/ is one of Qt's, the system's or the
# build's. An include whose name cannot be read here (a macro, a line continued) is refused.
set -euo pipefail
src=$(cd "${1:-$(dirname "$0")/../src}" && pwd)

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

cd "$src"
declare -A exists=()
while IFS= read -r f; do exists[$f]=1; done < <(find . -type f -printf '%P\n')

# The include folders, as src/CMakeLists.txt gives them to the app's library (the widest list of
# the build; the platform libraries get src/ alone): src/, then the folder of each C++ file
# outside qml/, skins/ and platform/, then of each platform/ file outside its base library,
# in the sorted order of the file lists.
search=(.)
declare -A listed=()
while IFS= read -r f; do
  d=${f%/*}
  [ "$d" = "$f" ] && d=.
  [ -n "${listed[$d]+set}" ] && continue
  listed[$d]=1
  search+=("$d")
done < <({ find . -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%P\n' | LC_ALL=C sort \
             | grep -Ev '^(qml|skins|platform)/|^app/main\.cpp$' || true
           find platform -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | LC_ALL=C sort \
             | grep -Ev '^platform/xml/|^platform/http/ServiceQuery\.|^platform/directions/Polyline\.' || true; })

# Sets `found` to the path below src/ of the file DIR/NAME, or to nothing.
resolve_in() {
  local path=$1/$2 part
  found=
  if [[ $path == *./* || $path == */. || $path == *//* ]]; then
    local -a parts out=()
    local IFS=/
    read -ra parts <<<"$src/$path"
    for part in "${parts[@]}"; do
      case $part in
        '' | .) ;;
        ..) ((${#out[@]})) && unset 'out[-1]' ;;
        *) out+=("$part") ;;
      esac
    done
    path="/${out[*]}"
    [[ $path == "$src"/* ]] || return 0
    path=${path#"$src"/}
  else
    path=${path#./}
  fi
  [ -n "${exists[$path]+set}" ] && found=$path
  return 0
}

status=0
directive='^[[:space:]]*#[[:space:]]*include(_next)?[[:space:]]*(.*)$'
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    [[ $text =~ $directive ]] || continue
    spec=${BASH_REMATCH[2]}
    if [[ $spec =~ ^\"([^\"]+)\" ]]; then
      name=${BASH_REMATCH[1]}
      written="\"$name\""
      dir=${file%/*}
      resolve_in "$dir" "$name"
    elif [[ $spec =~ ^\<([^\>]+)\> ]]; then
      name=${BASH_REMATCH[1]}
      written="<$name>"
      found=
    else
      echo "layers: src/$file:$line includes a name that cannot be checked: $text"
      status=1
      continue
    fi
    if [ -z "$found" ]; then
      for dir in "${search[@]}"; do
        resolve_in "$dir" "$name"
        [ -n "$found" ] && break
      done
    fi
    [ -n "$found" ] || continue # Qt's, the system's or a file the build writes
    target=${found%%/*}
    [ -n "${allowed[$target]+set}" ] || continue # not a layer (the layouts, the skins)
    case " ${allowed[$folder]} " in *" $target "*) continue ;; esac
    case "$exceptions" in *" $folder:$found "*) continue ;; esac
    echo "layers: src/$file:$line includes $written (src/$found), above its folder $folder/"
    status=1
  done < <(grep -rIHn -E '^[[:space:]]*#[[:space:]]*include' "$folder" || true)
done
exit $status
