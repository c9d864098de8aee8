#!/usr/bin/env bash
# Runs tools/check-layers.sh (the first argument) over two small source trees.
set -euo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

# make TREE FILE LINE... : writes FILE below TREE with the given lines.
make() {
  local tree=$1 file=$2
  shift 2
  mkdir -p "$tmp/$tree/$(dirname "$file")"
  printf '%s\n' "$@" >"$tmp/$tree/$file"
}

for tree in good bad; do
  make $tree platform/foundation/Device.h '#pragma once'
  make $tree views/HomeView.h '#pragma once'
  make $tree views/QuorvelView.h '#pragma once'
  make $tree core/Local.h '#pragma once'
  make $tree views/Local.h '#pragma once'
done

# Every include points down or sideways, in every form.
make good core/Core.cpp \
  '#include "platform/foundation/Device.h"' \
  '#include "Device.h"' \
  '#include <Device.h>' \
  '# include "../platform/foundation/Device.h"' \
  '#include "Local.h"' \
  '#include "views/QuorvelView.h"' \
  '#include <QString>' \
  '#include "Generated.moc"'
make good views/home/HomeRow.h '#include "../HomeView.h"' '#include "HomeView.h"' '#include "../../core/Local.h"'
make good app/main.cpp '#include "HomeView.h"' '#include <HomeView.h>'

# Each line of core/Bad.cpp includes a screen from below it.
make bad core/Bad.cpp \
  '#include "views/HomeView.h"' \
  '#include "HomeView.h"' \
  '#include <HomeView.h>' \
  '#include "../views/HomeView.h"' \
  '#include "./../core/../views/HomeView.h"' \
  '# include "views/HomeView.h"' \
  '  #	include	<views/HomeView.h>' \
  '#include HOME_VIEW' \
  '#include \' \
  '#include_next <HomeView.h>'
make bad platform/foundation/Seam.cpp '#include "Local.h"'

if ! out=$(bash "$check" "$tmp/good/" 2>&1) || [ -n "$out" ]; then
  echo "FAIL: the good tree does not pass:"
  echo "$out"
  failed=1
fi

if out=$(bash "$check" "$tmp/bad" 2>&1); then
  echo "FAIL: the bad tree passes"
  failed=1
fi
for line in 1 2 3 4 5 6 7 8 9 10; do
  if ! grep -q "^layers: src/core/Bad.cpp:$line " <<<"$out"; then
    echo "FAIL: line $line of core/Bad.cpp is not reported"
    failed=1
  fi
done
# A bare name from platform/ resolves through the include folders to a layer above it.
grep -q '^layers: src/platform/foundation/Seam.cpp:1 .*(src/core/Local.h)' <<<"$out" \
  || { echo "FAIL: platform/foundation/Seam.cpp is not reported with the file it includes"; failed=1; }
echo "$out"
exit $failed
