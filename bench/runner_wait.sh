#!/usr/bin/env bash
# What the wait for the ERP's command runner costs and how soon it notices the
# runner's end, under Wine: runner_wait_bench.exe against fake_runner.exe.
# Prints figures; judges nothing. Takes about a minute with the default runs.
#
#   bash bench/runner_wait.sh [runs of the 2-second runner, default 5]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
cd "$KV_ROOT"
runs=${1:-5}

kv_scratch_with bench runner_wait_bench fake_runner >/dev/null 2>&1
scratch=$KV_SCRATCH

kv_start_wine
# A server that stays up for the whole bench, so that it can be told which
# one is its own: the one whose environment names this prefix. The one that
# served the prefix's creation ends on its own first.
wineserver -w
wineserver -p
server=
for pid in $(pgrep '^wineserver'); do
  if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$KV_PREFIX"; then
    server=$pid
    break
  fi
done
server_args=()
[ -n "$server" ] && server_args=("$(kv_win_path "/proc/$server/stat")" "$(getconf CLK_TCK)")

cd "$scratch"
"$KV_WINE" runner_wait_bench.exe "$runs" "${server_args[@]+"${server_args[@]}"}"
