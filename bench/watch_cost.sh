#!/usr/bin/env bash
# What watching the editor and the file costs, under Wine: the processor time
# of one tick of the watch timer, beside the floor of a watch (a minimal
# window program of ours whose timer reads the file's attributes once a
# tick) in the same run; how often the file is opened on quiet ticks
# and per write-back; the program's memory and objects after a normal run
# and after a long one compressed into minutes; and how soon a save is
# written back. Prints figures; judges nothing. Takes about nine minutes
# with the defaults (about six with --ticks-only), and says on stderr what
# it is doing.
#
#   bash bench/watch_cost.sh [--ticks-only] [seconds of the compressed run, default 120]
#
# kolvareno.exe and the floor are measured from outside: processor time from
# the kernel's per-thread run time (/proc/PID/task/*/schedstat), memory from
# /proc/PID/status, handles, windows and GDI objects by watch_objects.exe in
# the same Wine prefix. Each job gets a Wine server of its own, so the
# server's time is that job's.
#
# Ticks are counted, not only reckoned from the interval: under Wine each
# read of the file's attributes asks for its extended attribute
# user.DOSATTRIB. The file is given that attribute (the archive bit, what
# Windows files carry anyway), so its reads are the only ones that succeed,
# and perf counts the successful getxattr calls of each program. The floor
# reads once a tick; how often the program reads per tick is taken from its
# run at the default interval, whose ticks come on time, and printed. A
# write-back reads the file too; the write-backs, known from the runner's
# log, are taken off. Without perf, or where the attribute cannot be set, the
# nominal count (seconds * 1000 / interval) stands in.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
source "$(dirname "$0")/lib.sh"
cd "$KV_ROOT"
ticks_only=
if [ "${1:-}" = --ticks-only ]; then
  ticks_only=yes
  shift
fi
long_seconds=${1:-120}
tick_seconds=30
# The program and the floor take turns this often at the default interval,
# so that a spell of load from elsewhere falls on both alike.
floor_rounds=3
normal_seconds=60
startup_seconds=5

progress() { echo "watch_cost: $*" >&2; }

# The build speaks only when it fails; once it has succeeded, kv_scratch_with
# puts its own clean-up in place of this trap.
progress "building"
build_log=$(mktemp)
trap 'cat "$build_log" >&2; rm -f "$build_log"' EXIT
kv_scratch_with watch kolvareno minimal_window sleeper scripted_editor fake_runner watch_objects >"$build_log" 2>&1
rm -f "$build_log"
scratch=$KV_SCRATCH
kv_start_wine
# What the prefix's creation left running must not count in the first job.
wineserver -w

file=$scratch/auftrag.txt
printf 'Kolvareno bench text\r\n' >"$file"
win_file=$(kv_win_path "$file")
win_sleeper=$(kv_win_path "$scratch/sleeper.exe")
win_editor=$(kv_win_path "$scratch/scripted_editor.exe")
win_runner=$(kv_win_path "$scratch/fake_runner.exe")

# --- Counting the file's reads -----------------------------------------------

mark_file() {
  if command -v setfattr >/dev/null 2>&1 && setfattr -n user.DOSATTRIB -v 0x20 "$1" 2>/dev/null; then
    return 0
  fi
  [ -x /usr/bin/python3 ] &&
    /usr/bin/python3 -c 'import os, sys; os.setxattr(sys.argv[1], "user.DOSATTRIB", b"0x20")' "$1" 2>/dev/null
}

counting=
if mark_file "$file" && command -v perf >/dev/null 2>&1 &&
  perf stat -x, -o /dev/null -e syscalls:sys_exit_getxattr --filter 'ret > 0' -- true >/dev/null 2>&1; then
  counting=yes
fi

# Waits the given seconds; with counting, sets `reads` to the program's
# successful getxattr calls in that time.
reads=
watch_for() {
  reads=
  if [ -n "$counting" ]; then
    local out=$scratch/perf.out
    if perf stat -x, -o "$out" -e syscalls:sys_exit_getxattr --filter 'ret > 0' -p "$pid" -- sleep "$1" \
      >/dev/null 2>&1; then
      reads=$(awk -F, '/sys_exit_getxattr/ { print $1; exit }' "$out")
      # A process that never ran in the window made no calls in it.
      case $reads in '<not counted>') reads=0 ;; '' | *[!0-9]*) reads= ;; esac
      return 0
    fi
  fi
  sleep "$1"
}

# --- One job of the program --------------------------------------------------

pid=
server=
launcher=
# Starts our Windows program NAME in the scratch folder with the given
# arguments and waits past its start-up; sets pid (the program) and server
# (the prefix's Wine server).
start_program() {
  local name=$1
  shift
  (cd "$scratch" && exec "$KV_WINE" "$name" "$@") >/dev/null 2>"$scratch/start.log" &
  launcher=$!
  pid=
  for _ in $(seq 300); do
    pid=$(own_program "$name")
    [ -n "$pid" ] && [ -r "/proc/$pid/stat" ] && break
    sleep 0.1
  done
  if [ -z "$pid" ]; then
    echo "$name did not start" >&2
    cat "$scratch/start.log" >&2
    exit 1
  fi
  server=$(own_server)
  sleep "$startup_seconds"
}

start_job() { start_program kolvareno.exe "$@"; }

end_job() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  wait "$launcher" 2>/dev/null || true
}

# Processor time in ns of a Linux process so far: the run time of its
# threads, or its clock ticks where the kernel keeps no run time.
cpu_ns() {
  local p=$1
  [ -n "$p" ] && [ -d "/proc/$p" ] || { echo 0; return; }
  if [ -r "/proc/$p/schedstat" ]; then
    cat /proc/"$p"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f\n", sum }'
  else
    awk -v hz="$(getconf CLK_TCK)" '{ printf "%.0f\n", ($14 + $15) * 1e9 / hz }' "/proc/$p/stat"
  fi
}

status_kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status" 2>/dev/null || true; }

# The program's memory and objects now, into the arrays under the column name.
declare -A rss hwm handles user gdi how_handles how_user how_gdi updated failed
snapshot() {
  local column=$1 name value rest
  rss[$column]=$(status_kb "$pid" VmRSS)
  hwm[$column]=$(status_kb "$pid" VmHWM)
  while read -r name value rest; do
    case $name in
      handles) handles[$column]=$value; how_handles[$column]=$rest ;;
      user) user[$column]=$value; how_user[$column]=$rest ;;
      gdi) gdi[$column]=$value; how_gdi[$column]=$rest ;;
      updated) updated[$column]=$value ;;
      not-updated) failed[$column]=$value ;;
    esac
  done < <(cd "$scratch" && "$KV_WINE" watch_objects.exe 2>/dev/null | tr -d '\r')
}

# The runner: ends at once and logs its start and end.
set_runner_log() { printf '/log:%s\r\n' "$(kv_win_path "$1")" >"$scratch/fake_runner.cfg"; }

echo "kolvareno.exe: $(basename "$KV_WIN_BUILD") build, under $("$KV_WINE" --version 2>/dev/null)"
if [ -n "$counting" ]; then
  echo "watch ticks: counted (perf: the program's reads of the file's attributes)"
else
  echo "watch ticks: nominal only (perf, or the file's extended attribute, not available)"
fi

# --- 1. Processor time per watch tick ----------------------------------------

# Sets cpu_prog, cpu_server and cpu_x to the processor time in ns of the
# running program, its Wine server and our X server over one window of
# tick_seconds, and reads to the program's reads of the file in it ("-"
# when not counted).
measure_window() {
  local p0 s0 x0
  p0=$(cpu_ns "$pid")
  s0=$(cpu_ns "$server")
  x0=$(cpu_ns "$KV_XVFB_PID")
  watch_for "$tick_seconds"
  cpu_prog=$(($(cpu_ns "$pid") - p0))
  cpu_server=$(($(cpu_ns "$server") - s0))
  cpu_x=$(($(cpu_ns "$KV_XVFB_PID") - x0))
  reads=${reads:--}
  # Each window on its own, so that one disturbed by something else shows.
  progress "  process $((cpu_prog / 1000000)) ms, Wine server $((cpu_server / 1000000)) ms," \
    "X server $((cpu_x / 1000000)) ms, file reads $reads"
}

# Adds the last window's figures to the named sum: "reads cpu_prog
# cpu_server cpu_x windows", reads "-" once any window went uncounted.
declare -A sums
add_window() {
  local old=${sums[$1]:-"0 0 0 0 0"} r p s x w
  read -r r p s x w <<<"$old"
  if [ "$r" = - ] || [ "$reads" = - ]; then r=-; else r=$((r + reads)); fi
  sums[$1]="$r $((p + cpu_prog)) $((s + cpu_server)) $((x + cpu_x)) $((w + 1))"
}

# The same window with no editor and so no timer: what the program and the
# servers cost without ticks, to be taken off.
progress "measurement 1: no timer, ${tick_seconds} s"
start_job "/F:$win_file" "/E:$win_sleeper" /A:XCPFOPX.TMP /M:0 /O:0
measure_window
add_window none
end_job

# The first run left the settings file with the defaults in it.
default_interval=$(awk -F= 'tolower($1) == "intervall" { gsub(/\r/, "", $2); print $2 }' \
  "$scratch/Kolvareno.Ini" 2>/dev/null || true)
default_interval=${default_interval:-500}
editor_ms=$(((tick_seconds + startup_seconds + 60) * 1000))

# The program watching an editor that saves nothing, at the given interval.
watch_sleeper() {
  start_job "/F:$win_file" "/E:$win_sleeper" "/C:/ms:$editor_ms" /A:XCPFOPX.TMP /M:0 "/I:$1"
  measure_window
  add_window "$2"
  end_job
}

for round in $(seq "$floor_rounds"); do
  progress "measurement 1, round $round of $floor_rounds: interval $default_interval ms, ${tick_seconds} s"
  watch_sleeper "$default_interval" default
  progress "measurement 1, round $round of $floor_rounds: the floor, interval $default_interval ms, ${tick_seconds} s"
  start_program minimal_window.exe "$default_interval" "$win_file"
  measure_window
  add_window floor
  end_job
done
progress "measurement 1: interval 10 ms, ${tick_seconds} s"
watch_sleeper 10 fast
progress "measurement 1: the floor, interval 10 ms, ${tick_seconds} s"
start_program minimal_window.exe 10 "$win_file"
measure_window
add_window floorfast
end_job

# The floor reads once a tick; the program as often as its ticks at the
# default interval, which come on time, say.
read -r default_reads _ _ _ default_windows <<<"${sums[default]}"
reads_per_tick=-
if [ "$default_reads" != - ]; then
  reads_per_tick=$(awk -v r="$default_reads" -v n="$((default_windows * tick_seconds * 1000 / default_interval))" \
    'BEGIN { p = n > 0 ? int(r / n + 0.5) : 0; print p < 1 ? 1 : p }')
fi

echo
echo "== 1. Processor time per watch tick =="
echo "Editor open (sleeper.exe), no save, window in view;" \
  "${tick_seconds} s a window, after ${startup_seconds} s of start-up."
echo "\"no timer\": the same with no editor opened (/O:0), so the watch timer never runs."
echo "\"floor\": minimal_window.exe, one window whose timer reads the file's attributes" \
  "(GetFileAttributesExA) once a tick;"
echo "at the default interval it and the program took turns, ${floor_rounds} windows each."
echo "Processor time per tick: of the whole process over its windows, divided by its ticks."
awk -v none="${sums[none]}" -v fast="${sums[fast]}" -v floorfast="${sums[floorfast]}" -v dflt="${sums[default]}" \
  -v floor="${sums[floor]}" -v secs="$tick_seconds" -v ims="$default_interval" -v per="$reads_per_tick" \
  -v xvfb="${KV_XVFB_PID:+ours}" '
function ms(ns) { return sprintf("%.1f ms", ns / 1e6) }
function us(ns, n) { return n > 0 ? sprintf("%.1f us", ns / n / 1e3) : "-" }
function core(ns, windows) { return sprintf("%.3f %%", ns / (windows * secs * 1e9) * 100) }
# The ratio of two costs per tick, each given as time and ticks.
function ratio(a, na, b, nb) { return na > 0 && nb > 0 && b > 0 ? sprintf("%.2f", (a / na) / (b / nb)) : "-" }
function row(label, v1, v2, v3, v4, v5) { printf "%-40s %11s %11s %11s %13s %13s\n", label, v1, v2, v3, v4, v5 }
BEGIN {
  # Columns: 1 no timer, 2 the program at 10 ms, 3 the floor at 10 ms,
  # 4 the program at the default interval, 5 the floor at it. Each sum is
  # "reads process server x windows".
  n = split(none "|" fast "|" floorfast "|" dflt "|" floor, col, "|")
  interval[2] = 10; interval[3] = 10; interval[4] = ims; interval[5] = ims
  for (c = 1; c <= 5; ++c) {
    split(col[c], v, " ")
    reads[c] = v[1]; proc[c] = v[2]; srv[c] = v[3]; x[c] = v[4]; wins[c] = v[5]
    if (c == 1) continue
    nominal[c] = wins[c] * secs * 1000 / interval[c]
    # The floor reads once a tick, the program as often as measured.
    each = c == 3 || c == 5 ? 1 : per
    counted[c] = reads[c] != "-" && each != "-"
    ticks[c] = counted[c] ? reads[c] / each : nominal[c]
  }
  row("", "no timer", "10 ms", "floor 10 ms", ims " ms", "floor " ims " ms")
  row("windows of " secs " s", wins[1], wins[2], wins[3], wins[4], wins[5])
  row("ticks, nominal", "-", nominal[2], nominal[3], nominal[4], nominal[5])
  row("file attribute reads, counted", reads[1], reads[2], reads[3], reads[4], reads[5])
  row("  per tick", "", per, counted[3] ? 1 : "-", per, counted[5] ? 1 : "-")
  for (c = 2; c <= 5; ++c) shown[c] = counted[c] ? sprintf("%.0f", ticks[c]) : "-"
  row("ticks, counted", "", shown[2], shown[3], shown[4], shown[5])
  row("process processor time", ms(proc[1]), ms(proc[2]), ms(proc[3]), ms(proc[4]), ms(proc[5]))
  row("  per tick", "", us(proc[2], ticks[2]), us(proc[3], ticks[3]), us(proc[4], ticks[4]), us(proc[5], ticks[5]))
  # What the prefix serves without any ticks (its own processes) is taken
  # off once for each window.
  for (c = 2; c <= 5; ++c) {
    srvTicks[c] = srv[c] - srv[1] * wins[c]
    xTicks[c] = x[c] - x[1] * wins[c]
  }
  row("Wine server processor time", ms(srv[1]), ms(srv[2]), ms(srv[3]), ms(srv[4]), ms(srv[5]))
  row("  per tick", "", us(srv[2], ticks[2]), us(srv[3], ticks[3]), us(srv[4], ticks[4]), us(srv[5], ticks[5]))
  row("  per tick, less the no-timer run", "", us(srvTicks[2], ticks[2]), us(srvTicks[3], ticks[3]),
      us(srvTicks[4], ticks[4]), us(srvTicks[5], ticks[5]))
  if (xvfb != "") {
    row("X server (our Xvfb) processor time", ms(x[1]), ms(x[2]), ms(x[3]), ms(x[4]), ms(x[5]))
    row("  per tick, less the no-timer run", "", us(xTicks[2], ticks[2]), us(xTicks[3], ticks[3]),
        us(xTicks[4], ticks[4]), us(xTicks[5], ticks[5]))
  }

  print ""
  print "The program beside the floor, per tick:"
  g = "%-44s %14s %14s %8s\n"
  for (c = 4; c >= 2; c -= 2) {
    f = c + 1
    printf g, "at " interval[c] " ms", "kolvareno.exe", "floor", "ratio"
    printf g, "  process", us(proc[c], ticks[c]), us(proc[f], ticks[f]), ratio(proc[c], ticks[c], proc[f], ticks[f])
    printf g, "  Wine server", us(srv[c], ticks[c]), us(srv[f], ticks[f]), ratio(srv[c], ticks[c], srv[f], ticks[f])
    printf g, "  Wine server, less the no-timer run", us(srvTicks[c], ticks[c]), us(srvTicks[f], ticks[f]),
      ratio(srvTicks[c], ticks[c], srvTicks[f], ticks[f])
    printf g, "  process and Wine server", us(proc[c] + srv[c], ticks[c]), us(proc[f] + srv[f], ticks[f]),
      ratio(proc[c] + srv[c], ticks[c], proc[f] + srv[f], ticks[f])
    printf g, "  process, as a share of one core", core(proc[c], wins[c]), core(proc[f], wins[f]), ""
    printf g, "  process and Wine server, as a share", core(proc[c] + srv[c], wins[c]), core(proc[f] + srv[f], wins[f]), ""
  }
}'

# --- 1b. Opens of the file: none on a quiet tick ---------------------------

# Under Wine the server opens every file that a program opens, while reading
# a file's attributes opens nothing; so the server's opens of the file are
# the programs' opens of it. A quiet tick only reads the attributes. The
# look for a program still writing the file (an open, closed at once) comes
# only when a write-back is due, as does the encoding guard's read of it.
# Sets `opens` to the server's opens of the file over the given seconds, or
# "-" without strace.
# The scripted editor's script for a user who saves N times, two seconds
# apart, and then leaves the editor open.
saves_script() {
  echo "sleep 3000"
  for i in $(seq "$1"); do
    echo "save Kolvareno bench text, save $i\\n"
    echo "sleep 2000"
  done
  echo "sleep 600000"
}

opens=
count_opens() {
  opens=-
  command -v strace >/dev/null 2>&1 || { sleep "$1"; return 0; }
  local out=$scratch/strace.out
  rm -f "$out"
  timeout --signal=INT "$1" strace -qq -e trace=openat,open -o "$out" -p "$server" >/dev/null 2>&1 || true
  opens=$(grep -c "$(basename "$file")" "$out" 2>/dev/null || true)
  opens=${opens:-0}
}
open_seconds=20
open_saves=5
progress "measurement 1b: opens of the file, interval 10 ms, no save, ${open_seconds} s"
start_job "/F:$win_file" "/E:$win_sleeper" "/C:/ms:$(((open_seconds + startup_seconds + 60) * 1000))" \
  /A:XCPFOPX.TMP /M:0 /I:10
count_opens "$open_seconds"
quiet_opens=$opens
end_job
script=$scratch/opens.script
saves_script "$open_saves" >"$script"
set_runner_log "$scratch/opens-runner.log"
progress "measurement 1b: opens of the file, ${open_saves} saves written back, ${open_seconds} s"
start_job "/F:$win_file" "/E:$win_editor" "/C:/script:$(kv_win_path "$script")" \
  "/R:$win_runner" /Q:kein /A:XCPFOPX.TMP /M:0
count_opens "$open_seconds"
saving_opens=$opens
written_back=$(grep -c '^START' "$scratch/opens-runner.log" 2>/dev/null || true)
end_job
echo
echo "== 1b. Opens of the file =="
echo "Counted by strace on the Wine server, which opens every file a program of the prefix opens."
printf '%-60s %s\n' "no save, interval 10 ms (~$((open_seconds * 100)) ticks), ${open_seconds} s:" "$quiet_opens"
printf '%-60s %s\n' "${open_saves} saves, ${written_back:-?} write-backs, ${open_seconds} s (the editor's own included):" \
  "$saving_opens"

if [ -n "$ticks_only" ]; then exit 0; fi

# --- A normal run: saves now and then, and their write-backs -----------------

saves=10
script=$scratch/normal.script
saves_script "$saves" >"$script"
normal_editor_log=$scratch/normal-editor.log
normal_runner_log=$scratch/normal-runner.log
set_runner_log "$normal_runner_log"
progress "measurements 2 and 3: a normal run, ${normal_seconds} s"
job_start=$SECONDS
start_job "/F:$win_file" "/E:$win_editor" \
  "/C:/qpc /script:$(kv_win_path "$script") /log:$(kv_win_path "$normal_editor_log")" \
  "/R:$win_runner" /Q:kein /A:XCPFOPX.TMP /M:0
rest=$((normal_seconds - (SECONDS - job_start)))
if [ "$rest" -gt 0 ]; then sleep "$rest"; fi
snapshot normal
end_job

# --- The hour-long run compressed into minutes --------------------------------

# While a write-back runs (under Wine mostly the start of the runner, a good
# hundred ms), the watch stands still; an editor that never paused would
# leave it barely a tick between write-backs. This one saves every 50 ms for
# a second, then rests a second, as a user does between bursts of saves. It
# begins once the first figures are taken, and is ended after the last
# window, so that the last ones show the program at rest, as the editor's
# end and the end handling's write-back leave it (no AutoExit).
# Windows, and Wine alike, tick no faster than every 10 ms (USER_TIMER_MINIMUM):
# a shorter interval would tick just as often.
long_interval=10
script=$scratch/long.script
{
  echo "sleep $(((startup_seconds + 5) * 1000))"
  for burst in $(seq $((long_seconds / 2 + 15))); do
    for i in $(seq 20); do
      echo "save Kolvareno bench text, burst $burst save $i\\n"
      echo "sleep 50"
    done
    echo "sleep 1000"
  done
  echo "sleep 600000"
} >"$script"
long_editor_log=$scratch/long-editor.log
long_runner_log=$scratch/long-runner.log
set_runner_log "$long_runner_log"
count_saves() {
  if [ ! -f "$long_editor_log" ]; then echo 0; return; fi
  tr -d '\r' <"$long_editor_log" | awk '$2 == "save"' | wc -l
}
# Each write-back starts the runner once.
count_runs() { if [ -f "$long_runner_log" ]; then grep -c "^$1" "$long_runner_log" || true; else echo 0; fi; }
progress "measurement 2: the compressed run, ${long_seconds} s"
start_job "/F:$win_file" "/E:$win_editor" \
  "/C:/script:$(kv_win_path "$script") /log:$(kv_win_path "$long_editor_log")" \
  "/R:$win_runner" /Q:kein /A:XCPFOPX.TMP /M:0 /X:0 "/I:$long_interval"
snapshot start
saves_before=$(count_saves)
runs_before=$(count_runs START)
cpu0=$(cpu_ns "$pid")
watch_for "$long_seconds"
cpu1=$(cpu_ns "$pid")
saves_after=$(count_saves)
runs_after=$(count_runs START)
editor_pid=$(own_program scripted_editor.exe)
if [ -n "$editor_pid" ]; then kill -KILL "$editor_pid" 2>/dev/null || true; fi
# The end handling's last write-back, then rest.
sleep 3
snapshot end
end_job

echo
echo "== 2. Memory and objects over a long run =="
echo "normal run: the default interval, the editor of measurement 3 (10 saves), ${normal_seconds} s after the start."
echo "compressed run: /I:${long_interval}, scripted_editor.exe saving every 50 ms for 1 s, then resting 1 s,"
echo "fake_runner.exe ending at once; measured from ${startup_seconds} s after the start" \
  "(\"start\", before the first save)"
echo "for ${long_seconds} s; \"end\": 3 s after the editor was then ended (no AutoExit)."
for column in normal start end; do
  updated[$column]=${updated[$column]:-?}
  failed[$column]=${failed[$column]:-?}
done
write_backs=$((runs_after - runs_before))
nominal=$((long_seconds * 1000 / long_interval))
hour=$((3600 * 1000 / default_interval))
if [ -n "$reads" ] && [ "$reads_per_tick" != - ]; then
  echo "watch ticks in it: $(((reads - 2 * write_backs) / reads_per_tick)) counted, $nominal nominal" \
    "(an hour at the default interval: $hour)"
else
  echo "watch ticks in it: $nominal nominal, not counted (an hour at the default interval: $hour)"
fi
echo "saves in it: $((saves_after - saves_before)); write-backs in it: $write_backs (runner starts)"
echo "the program's log at the end: ${updated[end]} \"aktualisiert\", ${failed[end]} \"NICHT aktualisiert\""
echo "  (the whole job, the end handling's write-back included)"
echo "runner runs over the whole job: $(count_runs START) started, $(count_runs END) ended"
echo "kolvareno.exe processor time in it: $(((cpu1 - cpu0) / 1000000)) ms"
echo
row() { printf '%-26s %24s %24s %24s\n' "$@"; }
na() { if [ "${1:--}" = - ]; then echo "not available under Wine"; else echo "$1"; fi; }
row "" "normal run, 1 min" "compressed, start" "compressed, end"
row "resident memory (VmRSS)" "${rss[normal]:-?} kB" "${rss[start]:-?} kB" "${rss[end]:-?} kB"
row "peak resident (VmHWM)" "${hwm[normal]:-?} kB" "${hwm[start]:-?} kB" "${hwm[end]:-?} kB"
row "kernel handles" "$(na "${handles[normal]:-}")" "$(na "${handles[start]:-}")" "$(na "${handles[end]:-}")"
row "USER objects" "$(na "${user[normal]:-}")" "$(na "${user[start]:-}")" "$(na "${user[end]:-}")"
row "GDI objects" "$(na "${gdi[normal]:-}")" "$(na "${gdi[start]:-}")" "$(na "${gdi[end]:-}")"
row "log: \"aktualisiert\"" "${updated[normal]}" "${updated[start]}" "${updated[end]}"
for kind in handles user gdi; do
  case $kind in
    handles) how=${how_handles[end]:-} ;;
    user) how=${how_user[end]:-} ;;
    gdi) how=${how_gdi[end]:-} ;;
  esac
  if [ -n "$how" ] && [ "$how" != none ]; then echo "$kind counted by: $how"; fi
done

# --- 3. Delay from a save to the start of its write-back -----------------------

echo
echo "== 3. Delay from a save to the start of its write-back =="
echo "The normal run: default interval (${default_interval} ms, no /I:)," \
  "scripted_editor.exe saving ${saves} times"
echo "2 s apart, fake_runner.exe ending at once. Save: the editor's log line once the file is closed;"
echo "write-back start: the runner's START line, once its process runs (both QueryPerformanceCounter ms)."
{
  tr -d '\r' <"$normal_editor_log" | awk '$2 == "save" { print "S", $1 }'
  tr -d '\r' <"$normal_runner_log" | awk '$1 == "START" { print "R", $2 }'
} | sort -k2,2n -k1,1r | awk -v interval="$default_interval" '
  # Each runner start belongs to the saves since the one before it.
  $1 == "S" { pending[++n] = $2; next }
  $1 == "R" { ++runs; for (i = matched + 1; i <= n; ++i) delays[++d] = $2 - pending[i]; matched = n }
  END {
    printf "saves: %d, write-backs started: %d\n", n, runs
    if (d == 0) { print "no save was followed by a write-back"; exit }
    for (i = 1; i <= d; ++i) sorted[i] = delays[i]
    for (i = 1; i <= d; ++i)
      for (j = i + 1; j <= d; ++j)
        if (sorted[j] < sorted[i]) { t = sorted[i]; sorted[i] = sorted[j]; sorted[j] = t }
    median = d % 2 ? sorted[(d + 1) / 2] : (sorted[d / 2] + sorted[d / 2 + 1]) / 2
    printf "delay save -> runner START over %d saves: min %d ms, median %g ms, max %d ms (interval %d ms)\n",
      d, sorted[1], median, sorted[d], interval
    printf "each, in the order of the saves (ms):"
    for (i = 1; i <= d; ++i) printf " %d", delays[i]
    printf "\n"
  }'
