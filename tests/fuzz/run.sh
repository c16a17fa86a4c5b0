#!/usr/bin/env bash
# Builds the configuration fuzz target with clang (libFuzzer, ASan, UBSan)
# and runs it for a bounded time.
#   tests/fuzz/run.sh [seconds]      (default 60)
set -euo pipefail
SECONDS_TO_RUN=${1:-60}
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD="${KV_BUILD_DIR:-$ROOT/build}/fuzz"
CORPUS="$BUILD/corpus/config_fuzz"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DKV_FUZZ=ON -DKV_SANITIZE=ON >/dev/null
cmake --build "$BUILD" -j2 --target config_fuzz

mkdir -p "$CORPUS" "$BUILD/artifacts"
cd "$BUILD"
# The fuzzer's own exit status decides: a crash or a sanitizer report fails
# this script; the grep only picks the lines worth reading.
status=0
./config_fuzz -max_total_time="$SECONDS_TO_RUN" -rss_limit_mb=2048 -max_len=1024 \
  -print_final_stats=1 -artifact_prefix="$BUILD/artifacts/" "$CORPUS" >"$BUILD/config_fuzz.log" 2>&1 ||
  status=$?
grep -E '^(#[0-9]+[[:space:]]+(INITED|DONE)|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|artifact_prefix)' \
  "$BUILD/config_fuzz.log" || true
exit "$status"
