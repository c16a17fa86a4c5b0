#!/usr/bin/env bash
# What the program keeps in memory after its start-up, beside two floors of
# ours in the same Wine prefix, the minimal window (bench/minimal_window.cpp)
# and the bare main window (bench/bare_main_window.cpp): the resident set of
# each, read from /proc after the start-up has settled, and where the
# difference lies, mapping by mapping (a DLL, a font or theme file, the
# heaps). Prints figures; judges nothing.
#
#   bash bench/memory.sh [seconds to let each start settle, default 5]
#
# The program is measured twice: started in view (the window up, no editor),
# and started as the ERP client starts it, minimised into the tray with its
# editor open (the test peer sleeper.exe).
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
source "$(dirname "$0")/lib.sh"
cd "$KV_ROOT"
settle=${1:-5}

echo "memory: building" >&2
kv_scratch_with memory kolvareno minimal_window bare_main_window sleeper >/dev/null
scratch=$KV_SCRATCH
kv_start_wine
wineserver -w
printf 'Kolvareno bench text\r\n' >"$scratch/auftrag.txt"
file=$(kv_win_path "$scratch/auftrag.txt")
editor=$(kv_win_path "$scratch/sleeper.exe")

# Starts the program NAME with the given switches, waits `settle` seconds and
# writes its resident set, mapping by mapping ("kB name"), to OUT; the last
# line is the whole ("kB total"). Ends everything the prefix runs afterwards,
# so that each start finds the same prefix.
measure() {
  local out=$1 name=$2 pid=
  shift 2
  (cd "$scratch" && exec "$KV_WINE" "$name" "$@") >/dev/null 2>&1 &
  for _ in $(seq 300); do
    pid=$(own_program "$name")
    [ -n "$pid" ] && break
    sleep 0.1
  done
  [ -n "$pid" ] || { echo "$name did not start" >&2; exit 1; }
  sleep "$settle"
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6; if (name == "") name = "[anonymous]"; sub(/.*\//, "", name) }
       /^Rss:/ { rss[name] += $2; total += $2 }
       END { for (n in rss) print rss[n], n; print total, "total" }' "/proc/$pid/smaps" >"$out"
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
}

# The first start writes the program's settings file; it is not counted.
measure "$scratch/warm.txt" kolvareno.exe "/F:$file" /E:notepad.exe /O:0 /M:0
measure "$scratch/minimal.txt" minimal_window.exe
measure "$scratch/bare.txt" bare_main_window.exe
measure "$scratch/shown.txt" kolvareno.exe "/F:$file" /E:notepad.exe /O:0 /M:0
measure "$scratch/tray.txt" kolvareno.exe "/F:$file" "/E:$editor" /O:1 /M:1

total() { awk '$2 == "total" { print $1 }' "$1"; }
# Where FILE differs from the floor FLOOR, mapping by mapping.
differences() {
  local floor=$1 file=$2
  join -1 2 -2 2 -a 1 -a 2 -e 0 -o 0,1.1,2.1 <(grep -v ' total$' "$floor" | sort -k2) \
    <(grep -v ' total$' "$file" | sort -k2) |
    awk '{ d = $3 - $2; if (d >= 16 || d <= -16) printf "  %7d kB  %s\n", d, $1 }' | sort -rn
}
report() {
  local what=$1 file=$2
  echo
  echo "$what: $(total "$file") kB resident, $(($(total "$file") - $(total "$scratch/minimal.txt"))) kB above" \
    "the minimal window, $(($(total "$file") - $(total "$scratch/bare.txt"))) kB above the bare main window"
  echo "  where it differs from the minimal window (16 kB or more either way):"
  differences "$scratch/minimal.txt" "$file"
  echo "  where it differs from the bare main window:"
  differences "$scratch/bare.txt" "$file"
}
echo "minimal window: $(total "$scratch/minimal.txt") kB resident"
echo "bare main window: $(total "$scratch/bare.txt") kB resident," \
  "$(($(total "$scratch/bare.txt") - $(total "$scratch/minimal.txt"))) kB above the minimal window"
echo "  where it differs from the minimal window:"
differences "$scratch/minimal.txt" "$scratch/bare.txt"
report "kolvareno.exe started in view" "$scratch/shown.txt"
report "kolvareno.exe started minimised, editor open" "$scratch/tray.txt"
