#!/usr/bin/env bash
# Builds the fuzz targets with the preset "fuzz" (clang, libFuzzer, ASan,
# UBSan) and runs every one of them, each tests/fuzz/*_fuzz.cpp a ctest test
# of that preset, for the same bounded time.
#   tests/fuzz/run.sh [seconds]   seconds EACH target runs (default 10)
# KV_FUZZ_JOBS runs that many targets side by side (default 1). Each target
# grows its corpus in build/fuzz, starting from its seeds in
# tests/fuzz/seeds/<target>/ where it has some; a finding is kept in
# build/fuzz/artifacts/ and fails the run (tests/fuzz/fuzz_one.sh).
set -euo pipefail
seconds=${1:-10}
jobs=${KV_FUZZ_JOBS:-1}
case "$seconds$jobs" in
  *[!0-9]*) echo "usage: $0 [seconds per target]  (KV_FUZZ_JOBS: targets at once)" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/../.."
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
KV_FUZZ_SECONDS=$seconds exec ctest --preset fuzz --verbose -j "$jobs"
