#!/usr/bin/env bash
# Runs one fuzz target for $KV_FUZZ_SECONDS seconds (default 5): a short run
# in the test command, ten minutes or more through tests/fuzz/run.sh.
#
#   bash tests/fuzz/fuzz_one.sh TARGET BUILD_DIR
#
# The corpus grows in BUILD_DIR/corpus/NAME, from the seeds in
# tests/fuzz/seeds/NAME where there are any; an input that makes the target
# fail is kept in BUILD_DIR/artifacts/. The exit status is the fuzzer's: a
# crash, a sanitizer's report or a broken assertion fails it.
set -euo pipefail
target=$1 build=$2
name=$(basename "$target")
seconds=${KV_FUZZ_SECONDS:-5}
seeds=$(cd "$(dirname "$0")" && pwd)/seeds/$name
corpus=$build/corpus/$name
mkdir -p "$corpus" "$build/artifacts"
dirs=("$corpus")
[ ! -d "$seeds" ] || dirs+=("$seeds")
exec "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=1024 -print_final_stats=1 \
  -artifact_prefix="$build/artifacts/$name-" "${dirs[@]}"
