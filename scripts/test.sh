#!/usr/bin/env bash
# The one test command: native unit tests under the sanitizers, the shipped
# 32-bit exe and its imports, the Win32 tests under Wine, run against the
# 64-bit build and against the shipped 32-bit build, the release zip, and a
# short fuzzing run.
#
#   bash scripts/test.sh [--no-fuzz]   --no-fuzz: skip the short fuzzing run
#
# What does not wait on something else runs at once: the build trees, and
# each build's Wine suite split into $KV_WINE_SHARDS parts (default 2), each
# part in a Wine prefix and on an X server of its own. A step's output is
# printed in one piece when the step ends; the run ends with the time of each
# step and one line, "N passed, N failed", and exits non-zero when anything
# failed. Build trees and logs go to build/ (or $KV_BUILD_DIR).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$KV_ROOT"

fuzz=1
for arg in "$@"; do
  case $arg in
    --no-fuzz) fuzz=0 ;;
    *) echo "usage: $0 [--no-fuzz]" >&2; exit 2 ;;
  esac
done
shards=${KV_WINE_SHARDS:-2}
run_start=$(date +%s)

# --- Steps: a command with its own log, time and exit status --------------
logs=$KV_BUILD/test-logs
# Every step's line, tab-separated: NAME STATUS START END (seconds since the
# epoch).
steps=$logs/steps
# Steps that run at once print their logs one after the other.
print_lock=$logs/print.lock

# step NAME COMMAND...: runs the command with its output in NAME's log,
# records its time and exit status, prints the log when it ends, and
# returns the command's status.
step() {
  local name=$1
  shift
  local start status=0
  start=$(date +%s)
  { flock 9; echo "-- $name: started"; } 9>"$print_lock"
  "$@" >"$logs/$name.log" 2>&1 </dev/null || status=$?
  printf '%s\t%s\t%s\t%s\n' "$name" "$status" "$start" "$(date +%s)" >>"$steps"
  {
    flock 9
    echo "== $name: $(step_outcome "$status") after $(clock $(($(date +%s) - start)))"
    cat "$logs/$name.log"
  } 9>"$print_lock"
  return "$status"
}
step_outcome() { if [ "$1" -eq 0 ]; then echo "done"; else echo "FAILED (exit status $1)"; fi; }
clock() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

bash scripts/setup.sh
mkdir -p "$KV_BUILD"
rm -rf "$logs"
mkdir -p "$logs"
: >"$steps"
printf 'packages\t0\t%s\t%s\n' "$run_start" "$(date +%s)" >>"$steps"

# --- The layout: no include reaches up a layer or into the platform --------
# First: it takes a second, and a fault there makes everything else moot.
step "layer check" bash scripts/check_layers.sh || true
step "layer check's own tests" bash tests/layers/check_layers_test.sh || true

# --- What each chain of steps runs -----------------------------------------
shipped=$KV_BUILD/win32-i686
win64=$KV_BUILD/win64

# Everything in the shipped exe is linked in statically but for these, which
# come with every Windows; and it carries no symbols, which would double it.
check_shipped() {
  local exe=$shipped/kolvareno.exe
  local system_dlls='^(kernel32|user32|gdi32|shell32|comctl32|comdlg32|advapi32|ole32|oleaut32|msvcrt|shlwapi|uxtheme|version|winmm|ws2_32)\.dll$'
  local dlls others
  dlls=$(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
  echo "imports: $(echo $dlls)"
  echo "size: $(stat -c %s "$exe") bytes"
  others=$(grep -Ev "$system_dlls" <<<"$dlls" || true)
  [ -z "$others" ] || { echo "kolvareno.exe imports non-system DLLs: $(echo $others)"; return 1; }
  if i686-w64-mingw32-objdump -h "$exe" | grep -q '\.debug'; then
    echo "kolvareno.exe carries debug information"
    return 1
  fi
}

# wine_shards LABEL COMMAND...: runs a build's Wine suite in $shards parts
# at once, each through COMMAND, and waits for all of them. gtest reads which
# part of the tests is its own from the environment.
wine_shards() {
  local label=$1
  shift
  local i pids=()
  for ((i = 0; i < shards; i++)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i \
      step "$label Wine tests, part $((i + 1)) of $shards" "$@" &
    pids+=($!)
  done
  for i in "${pids[@]}"; do wait "$i" || true; done
}

chain_native() {
  step "native build" kv_build "$KV_BUILD/native" Debug "" || return 0
  step "native unit tests" ctest --test-dir "$KV_BUILD/native" --output-on-failure -j "$KV_JOBS" || true
}

# The 64-bit build of the same sources under wine64, which runs natively
# everywhere.
chain_win64() {
  step "64-bit build" kv_build "$win64" Release mingw-x86_64.cmake wine_tests || return 0
  wine_shards 64-bit bash scripts/wine_suite.sh "$win64" /usr/lib/wine/wine64 1500
}

# The shipped 32-bit build under wine, through scripts/with_i386.sh
# (natively where this machine runs 32-bit code, else emulated).
chain_win32() {
  step "32-bit build of kolvareno.exe" kv_build "$shipped" Release mingw-i686.cmake kolvareno || return 0
  step "shipped exe's imports and symbols" check_shipped || true
  step "32-bit programs" bash scripts/with_i386.sh --check || return 0
  step "32-bit build" kv_build "$shipped" Release mingw-i686.cmake wine_tests || return 0
  # The rig itself first: each processor fault must reach a 32-bit Windows
  # program as the exception Windows raises for it.
  step "32-bit fault check" bash scripts/i386/fault_check.sh "$KV_BUILD/i386-rig" || true
  # The outer limit is the net under the inner one: the suite's own limit
  # plus the prefix's creation.
  wine_shards 32-bit timeout --kill-after=10 2100 bash scripts/with_i386.sh \
    bash scripts/wine_suite.sh "$shipped" wine 1800
}

# The release zip, built in a tree of its own; compared with the tested exe
# once both are there.
chain_package() { step "release zip" bash scripts/package.sh || true; }

# A few seconds for each target: enough to run its seeds and a little more.
chain_fuzz() { step "fuzz smoke" bash tests/fuzz/run.sh 5 || true; }

# Interrupted: everything the run started goes with it.
trap 'trap - INT TERM; kill -TERM 0' INT TERM
# The Wine suites take longest and mostly wait: their builds go first. The
# chains that wait on nothing take the processor time the suites leave, at a
# lower priority, so that the suites' timed waits stay on time.
later() { renice -n 10 -p "$BASHPID" >/dev/null; "$@"; }
chain_win32 &
chain_win64 &
later chain_native &
later chain_package &
[ "$fuzz" -eq 0 ] || later chain_fuzz &
wait

# --- The count ---------------------------------------------------------------
passed=0
failed=0
problems=()
fail() { failed=$((failed + 1)); problems+=("$1"); }
pass() { passed=$((passed + 1)); }

# step_status NAME: the step's exit status, empty when it did not run.
step_status() { awk -F '\t' -v name="$1" '$1 == name { print $2 }' "$steps"; }

# Steps that pass or fail as a whole; one that did not run did not pass.
for name in "layer check" "layer check's own tests" "32-bit build of kolvareno.exe" \
  "shipped exe's imports and symbols" "native build" "64-bit build" "32-bit build" "release zip"; do
  status=$(step_status "$name")
  if [ "$status" = 0 ]; then pass; else fail "$name${status:+ (see its log above)}${status:- did not run}"; fi
done
status=$(step_status "32-bit programs")
if [ "$status" != 0 ]; then
  # Never a silent pass: a run that could not happen counts as failed.
  fail "[32-bit] the Wine tests of the shipped 32-bit build did not run: $(head -n1 "$logs/32-bit programs.log" 2>/dev/null)"
fi
if [ "$fuzz" -eq 1 ]; then
  status=$(step_status "fuzz smoke")
  if [ "$status" = 0 ]; then pass; else fail "fuzz smoke"; fi
fi

# The native unit tests, from ctest's summary.
if [ "$(step_status "native build")" = 0 ]; then
  summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$logs/native unit tests.log" | tail -n1 || true)
  if [ -n "$summary" ]; then
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    bad=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$summary")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
    [ "$bad" -eq 0 ] || problems+=("$bad native unit test(s)")
  else
    fail "native unit tests did not run"
  fi
fi

# The 32-bit rig's fault check: one line per fault.
if [ "$(step_status "32-bit build")" = 0 ]; then
  checked=0
  while read -r verdict fault; do
    checked=$((checked + 1))
    if [ "$verdict" = ok ]; then pass; else fail "[32-bit] rig: $fault"; fi
  done < <(grep -E '^(ok|bad) ' "$logs/32-bit fault check.log" || true)
  [ "$checked" -gt 0 ] || fail "[32-bit] rig: the fault check did not run"
fi

# A Wine suite's part, from gtest's summary: wine_part_counts LABEL NAME
wine_part_counts() {
  local label=$1 name=$2
  local log=$logs/$name.log status good bad
  status=$(step_status "$name")
  good=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\..*/\1/p' "$log" | tail -n1)
  bad=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below.*/\1/p' "$log" | tail -n1)
  if [ -z "$good" ] && [ -z "$bad" ]; then
    local why="exit status $status"
    [ "$status" -eq 124 ] && why="timed out (exit status 124)"
    [ "$status" -gt 128 ] && [ "$status" -ne 255 ] && why="ended by signal $((status - 128)) (exit status $status)"
    fail "[$label] $name: wine_tests.exe did not finish: $why"
    return
  fi
  passed=$((passed + ${good:-0}))
  failed=$((failed + ${bad:-0}))
  local test
  while read -r test; do
    [ -n "$test" ] && problems+=("[$label] Wine test $test")
  done < <(sed -n '/tests\?, listed below:/,$ s/^\[  FAILED  \] \([^ ,]*\.[^ ,]*\).*/\1/p' "$log")
  # Every test passed, yet the program did not end well (a crash on the way out).
  if [ "${bad:-0}" -eq 0 ] && [ "$status" -ne 0 ]; then
    fail "[$label] $name: wine_tests.exe ended with exit status $status after its tests"
  fi
}
for label in 64-bit 32-bit; do
  build_step="$label build"
  [ "$(step_status "$build_step")" = 0 ] || continue
  [ "$label" = 64-bit ] || [ "$(step_status "32-bit programs")" = 0 ] || continue
  for ((i = 1; i <= shards; i++)); do
    wine_part_counts "$label" "$label Wine tests, part $i of $shards"
  done
done

# The release's exe must be the tested one, byte for byte, and its sums right.
if [ "$(step_status "release zip")" = 0 ] && [ "$(step_status "32-bit build of kolvareno.exe")" = 0 ]; then
  zip=$(tail -n1 "$logs/release zip.log")
  unpacked=$KV_BUILD/release-check
  rm -rf "$unpacked"
  mkdir -p "$unpacked"
  echo "== the release zip"
  (cd "$unpacked" && cmake -E tar xf "$zip")
  listing=$(cd "$unpacked" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')
  echo "$zip: $listing"
  if [ "$listing" = "Kolvareno.txt SHA256SUMS kolvareno.exe " ]; then pass; else fail "the release zip holds $listing"; fi
  if (cd "$unpacked" && sha256sum --quiet -c SHA256SUMS); then pass; else fail "the release zip's SHA256SUMS do not match its files"; fi
  if cmp "$unpacked/kolvareno.exe" "$shipped/kolvareno.exe"; then
    pass
  else
    fail "the release zip's kolvareno.exe is not the exe the 32-bit Wine suite tested"
  fi
fi

# --- Where the time went ----------------------------------------------------
echo "== times (wall clock; from and to are minutes:seconds into the run)"
printf '  %-44s %6s %6s %6s\n' step took from to
while IFS=$'\t' read -r name _ start end; do
  printf '  %-44s %6s %6s %6s\n' "$name" "$(clock $((end - start)))" \
    "$(clock $((start - run_start)))" "$(clock $((end - run_start)))"
done < <(sort -s -t $'\t' -k3,3n "$steps")
echo "  whole run: $(clock $(($(date +%s) - run_start)))"

for problem in "${problems[@]+"${problems[@]}"}"; do echo "problem: $problem"; done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
