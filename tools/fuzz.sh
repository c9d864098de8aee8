#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a fixed time,
# several at once, then prints runs, executions per second and corpus size per target.
#
# Usage: tools/fuzz.sh [-t SECONDS] [-j JOBS] [TARGET...]
#   -t SECONDS  time per target (default 30)
#   -j JOBS     targets run at once (default: the number of cores)
#   TARGET      only these targets (default: every target of fuzz/)
# The generated corpus of each target stays in build-fuzz/fuzz-work/<target> and grows from
# run to run; a finding is written to build-fuzz/fuzz-artifacts/ and ends the run with status 1.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEL_FUZZ_BUILD:-$here/build-fuzz}
seconds=30
jobs=$(nproc)
while getopts "t:j:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) sed -n '2,12p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUORVEL_FUZZ=ON -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzzers

declare -A binary
names=()
while IFS=$'\t' read -r name path; do
  [ -n "$name" ] || continue
  binary[$name]=$path
  names+=("$name")
done < "$build/fuzz-targets.txt"
if [ $# -gt 0 ]; then
  for t in "$@"; do
    [ -n "${binary[$t]:-}" ] || { echo "fuzz: no target $t (have: ${names[*]})"; exit 2; }
  done
  names=("$@")
fi
[ ${#names[@]} -gt 0 ] || { echo "fuzz: no targets built"; exit 1; }

mkdir -p "$build/fuzz-work" "$build/fuzz-artifacts" "$build/fuzz-logs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_one() {
  local name=$1
  local work="$build/fuzz-work/$name"
  local seeds=("$here/fuzz/corpus/xml")
  [ -d "$here/fuzz/corpus/$name" ] && seeds+=("$here/fuzz/corpus/$name")
  local dict="$here/fuzz/xml.dict"
  [ -f "$here/fuzz/$name.dict" ] && dict="$here/fuzz/$name.dict"
  mkdir -p "$work"
  "${binary[$name]}" "$work" "${seeds[@]}" -dict="$dict" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$name-" \
    > "$build/fuzz-logs/$name.log" 2>&1
}

echo "fuzz: ${#names[@]} targets, ${seconds}s each, $jobs at once"
declare -A pid_of
for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$name" &
  pid_of[$name]=$!
done

failed=0
printf '%-28s %10s %9s %12s %s\n' target runs exec/s corpus result
for name in "${names[@]}"; do
  status=0
  wait "${pid_of[$name]}" || status=$?
  log="$build/fuzz-logs/$name.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  corpus=$(grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" | tail -1 | sed 's/corp: //')
  if [ "$status" -eq 0 ]; then result=ok; else result="FAILED (status $status)"; failed=1; fi
  printf '%-28s %10s %9s %12s %s\n' "$name" "${runs:-?}" "${rate:-?}" "${corpus:-?}" "$result"
done
if [ "$failed" -ne 0 ]; then
  for name in "${names[@]}"; do
    log="$build/fuzz-logs/$name.log"
    if grep -q -E 'ERROR: libFuzzer|ERROR: AddressSanitizer|runtime error|fuzz check failed' "$log"; then
      echo "---- $name ($log)"
      grep -E -A12 'fuzz check failed|ERROR: AddressSanitizer|runtime error|ERROR: libFuzzer' "$log" | head -60
      grep -E 'Test unit written to' "$log" || true
    fi
  done
  echo "fuzz: a target found something; reproduce with: <target binary> <artifact file>"
  exit 1
fi
