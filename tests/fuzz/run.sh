#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each
# one, every tests/fuzz/*_fuzz.cpp, for the same bounded time.
#   tests/fuzz/run.sh [seconds]   seconds EACH target runs (default 10)
# KV_FUZZ_JOBS runs that many targets side by side (default 1). Each target
# grows its corpus in the build tree, starting from its seeds in
# tests/fuzz/seeds/<target>/ where it has some; a finding is kept in the
# build tree's artifacts/ and fails the run.
set -euo pipefail
SECONDS_EACH=${1:-10}
JOBS=${KV_FUZZ_JOBS:-1}
case "$SECONDS_EACH$JOBS" in
  *[!0-9]*) echo "usage: $0 [seconds per target]  (KV_FUZZ_JOBS: targets at once)" >&2; exit 2 ;;
esac
[ "$SECONDS_EACH" -ge 1 ] || SECONDS_EACH=1
[ "$JOBS" -ge 1 ] || JOBS=1
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD="${KV_BUILD_DIR:-$ROOT/build}/fuzz"

shopt -s nullglob
TARGETS=()
for source in "$ROOT"/tests/fuzz/*_fuzz.cpp; do
  name=${source##*/}
  TARGETS+=("${name%.cpp}")
done
[ "${#TARGETS[@]}" -gt 0 ] || { echo "no tests/fuzz/*_fuzz.cpp" >&2; exit 1; }

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DKV_FUZZ=ON -DKV_SANITIZE=ON >/dev/null
cmake --build "$BUILD" -j2 --target "${TARGETS[@]}"

mkdir -p "$BUILD/artifacts"
cd "$BUILD"

# One target's run; its output goes to its log, its exit status is the
# fuzzer's own: a crash, a broken check or a sanitizer report fails it.
fuzz() {
  local target=$1 seeds="$ROOT/tests/fuzz/seeds/$1" corpora=("$BUILD/corpus/$1")
  mkdir -p "$BUILD/corpus/$target"
  [ -d "$seeds" ] && corpora+=("$seeds")
  "./$target" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -max_len=1024 \
    -print_final_stats=1 -artifact_prefix="$BUILD/artifacts/" "${corpora[@]}" >"$BUILD/$target.log" 2>&1
}

# The lines of a target's log worth reading, under its name.
report() {
  local target=$1 target_status=$2
  echo "-- $target (${SECONDS_EACH} s)"
  grep -E '^(#[0-9]+[[:space:]]+(INITED|DONE)|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|artifact_prefix)|check failed' \
    "$BUILD/$target.log" || true
  [ "$target_status" -eq 0 ] || echo "-- $target FAILED (exit status $target_status), log: $BUILD/$target.log"
}

status=0
declare -A running=()
# Waits for one of the running targets to end and reports it.
reap() {
  local pid target_status=0
  wait -n -p pid "${!running[@]}" || target_status=$?
  report "${running[$pid]}" "$target_status"
  [ "$target_status" -eq 0 ] || status=$target_status
  unset "running[$pid]"
}
for target in "${TARGETS[@]}"; do
  [ "${#running[@]}" -lt "$JOBS" ] || reap
  fuzz "$target" &
  running[$!]=$target
done
while [ "${#running[@]}" -gt 0 ]; do reap; done
exit "$status"
