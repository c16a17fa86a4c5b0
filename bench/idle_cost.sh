#!/usr/bin/env bash
# What the running program costs while it waits: processor time and resident
# memory of kolvareno.exe under Wine over a stretch of its job, read from
# outside through /proc. Prints figures; judges nothing.
#
#   bash bench/idle_cost.sh [seconds, default 30]
#
# The job: a file, an editor that keeps running (the test peer sleeper.exe),
# the default watch interval and the window in view.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
cd "$KV_ROOT"
seconds=${1:-30}

kv_scratch_with bench kolvareno sleeper >/dev/null 2>&1
scratch=$KV_SCRATCH
printf 'Kolvareno bench text\r\n' >"$scratch/bench.txt"

kv_start_wine
file=$(kv_win_path "$scratch/bench.txt")
editor=$(kv_win_path "$scratch/sleeper.exe")

cd "$scratch"
"$KV_WINE" kolvareno.exe "/F:$file" "/E:$editor" "/C:/ms:$(((seconds + 60) * 1000))" \
  /A:XCPFOPX.TMP /M:0 >/dev/null 2>&1 &

# Each Windows process is a Linux process; find the program's.
pid=
for _ in $(seq 100); do
  pid=$(pgrep -f 'kolvareno\.exe' | head -n1 || true)
  [ -n "$pid" ] && [ -r "/proc/$pid/stat" ] && break
  sleep 0.1
done
[ -n "$pid" ] || { echo "kolvareno.exe did not start" >&2; exit 1; }
sleep 5  # past the start-up

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }

cpu0=$(cpu_ticks)
rss0=$(rss_kb)
sleep "$seconds"
cpu1=$(cpu_ticks)
rss1=$(rss_kb)

cpu_ms=$(((cpu1 - cpu0) * 1000 / ticks))
echo "window of measurement:   ${seconds} s"
echo "processor time used:     ${cpu_ms} ms ($((cpu_ms * 60 / seconds)) ms per minute)"
echo "resident memory:         ${rss0} kB at the start, ${rss1} kB at the end ($((rss1 - rss0)) kB change)"
