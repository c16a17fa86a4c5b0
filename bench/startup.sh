#!/usr/bin/env bash
# How long the program takes from its start to its visible main window,
# beside two floors of ours started in turn in the same run (the minimal
# window and the bare main window; bench/startup_bench.cpp says what they
# are and how a start is timed), and where the program's start-up time
# goes, from a build of it that marks each step.
# Prints figures; judges nothing.
#
#   bash bench/startup.sh [starts of each, default 15]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
cd "$KV_ROOT"
runs=${1:-15}

echo "startup: building" >&2
kv_scratch_with startup kolvareno minimal_window bare_main_window startup_bench >/dev/null
scratch=$KV_SCRATCH
# The marked build: the same sources and build type in a tree of its own.
marked_build=$KV_WIN_BUILD-startup-marks
cmake -S "$KV_ROOT" -B "$marked_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$KV_ROOT/cmake/$KV_WIN_TOOLCHAIN" -DKV_STARTUP_MARKS=ON >/dev/null
cmake --build "$marked_build" -j "$KV_JOBS" --target kolvareno >/dev/null
mkdir -p "$scratch/marked"
cp "$marked_build/kolvareno.exe" "$marked_build/kolvareno.txt" "$scratch/marked/"
kv_start_wine
wineserver -w
printf 'Kolvareno bench text\r\n' >"$scratch/auftrag.txt"
echo "startup: $runs starts of each under $KV_WINE" >&2
"$KV_WINE" "$scratch/startup_bench.exe" "$runs" "$(kv_win_path "$scratch")" "$(kv_win_path "$scratch/auftrag.txt")" \
  "$(kv_win_path "$scratch/marked")"
