#!/usr/bin/env bash
# Runs one fuzz target for $KV_FUZZ_SECONDS seconds (default 5): a short run
# in the test command, ten minutes or more through tests/fuzz/run.sh.
#
#   bash tests/fuzz/fuzz_one.sh TARGET BUILD_DIR
#
# The corpus grows in BUILD_DIR/corpus/NAME, from the seeds in
# tests/fuzz/seeds/NAME where there are any; an input that makes the target
# fail is kept in BUILD_DIR/artifacts/. The fuzzer's whole output goes to
# BUILD_DIR/logs/NAME.log; printed are its lines worth reading. The exit
# status is the fuzzer's: a crash, a sanitizer's report or a broken check
# fails it.
set -uo pipefail
target=$1 build=$2
name=$(basename "$target")
seconds=${KV_FUZZ_SECONDS:-5}
seeds=$(cd "$(dirname "$0")" && pwd)/seeds/$name
corpus=$build/corpus/$name
log=$build/logs/$name.log
mkdir -p "$corpus" "$build/artifacts" "$build/logs"
dirs=("$corpus")
[ ! -d "$seeds" ] || dirs+=("$seeds")
echo "-- $name ($seconds s)"
"$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=1024 -print_final_stats=1 \
  -artifact_prefix="$build/artifacts/$name-" "${dirs[@]}" >"$log" 2>&1
status=$?
grep -E '^(#[0-9]+[[:space:]]+(INITED|DONE)|stat::number_of_executed_units|stat::average_exec_per_sec|==[0-9]+==ERROR|SUMMARY|artifact_prefix)|check failed' "$log"
[ "$status" -eq 0 ] || echo "-- $name FAILED (exit status $status), whole log: $log"
exit "$status"
