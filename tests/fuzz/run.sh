#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each
# for its share of a bounded time.
#   tests/fuzz/run.sh [seconds]      (default 60, split between the targets)
set -euo pipefail
SECONDS_TO_RUN=${1:-60}
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD="${KV_BUILD_DIR:-$ROOT/build}/fuzz"
TARGETS=(config_fuzz encoding_fuzz)
SHARE=$(( SECONDS_TO_RUN / ${#TARGETS[@]} ))
[ "$SHARE" -ge 1 ] || SHARE=1

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DKV_FUZZ=ON -DKV_SANITIZE=ON >/dev/null
cmake --build "$BUILD" -j2 --target "${TARGETS[@]}"

mkdir -p "$BUILD/artifacts"
cd "$BUILD"
# Each fuzzer's own exit status decides: a crash or a sanitizer report fails
# this script; the grep only picks the lines worth reading.
status=0
for target in "${TARGETS[@]}"; do
  mkdir -p "$BUILD/corpus/$target"
  echo "-- $target (${SHARE} s)"
  target_status=0
  "./$target" -max_total_time="$SHARE" -rss_limit_mb=2048 -max_len=1024 \
    -print_final_stats=1 -artifact_prefix="$BUILD/artifacts/" "$BUILD/corpus/$target" >"$BUILD/$target.log" 2>&1 ||
    target_status=$?
  grep -E '^(#[0-9]+[[:space:]]+(INITED|DONE)|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|artifact_prefix)' \
    "$BUILD/$target.log" || true
  [ "$target_status" -eq 0 ] || status=$target_status
done
exit "$status"
