#!/usr/bin/env bash
# The one test command: installs what is missing, then builds the tree of
# each CMake preset and runs its tests with ctest (CMakePresets.json):
#   native  the portable core's unit tests under the sanitizers, and the
#           layer check;
#   win32   the shipped 32-bit exe (its imports, symbols and manifest),
#           the release zip, the installer under Wine's msiexec, and the
#           Wine tests against the exe;
#   win64   the Wine tests against the 64-bit build of the same sources;
#   fuzz    each fuzz target for a few seconds.
#
#   bash scripts/test.sh [--no-fuzz]   --no-fuzz: leave out the fuzz targets
#
# The presets' chains run at once, the Windows ones first, since their Wine
# tests take longest and mostly wait. A step's output is printed in one
# piece when the step ends; the run ends with the time of each step and one
# line, "N passed, N failed", counted from ctest's JUnit reports, and exits
# non-zero when anything failed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$KV_ROOT"

presets=(win32 win64 native fuzz)
for arg in "$@"; do
  case $arg in
    --no-fuzz) presets=(win32 win64 native) ;;
    *) echo "usage: $0 [--no-fuzz]" >&2; exit 2 ;;
  esac
done
run_start=$(date +%s)

# --- Steps: a command with its own log, time and exit status --------------
logs=$KV_ROOT/build/test-logs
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
mkdir -p "$logs"
rm -f "$logs"/*.log
: >"$steps"
printf 'packages\t0\t%s\t%s\n' "$run_start" "$(date +%s)" >>"$steps"

# Where 32-bit programs are emulated, each of them takes many times the
# processor time, and the 32-bit chain takes longest by far: it alone runs at
# full priority, three tests at a time, and the 64-bit chain joins the ones
# that take what it leaves, at the lowest priority. Every Wine test's waits
# are stretched then, since on a machine that busy a limit that fits a
# native run is outrun now and then.
win32_jobs=()
first=(win32 win64)
later_nice=10
case $(bash scripts/with_i386.sh --check 2>/dev/null || true) in
  emulated*)
    win32_jobs=(-j 3) first=(win32) later_nice=19
    kv_stretch_waits
    ;;
esac

junit() { echo "$KV_ROOT/build/$1/junit.xml"; }
build_tree() { cmake --preset "$1" && cmake --build --preset "$1"; }
# A preset's chain: its tree, then its tests.
chain() {
  local preset=$1 more=()
  [ "$preset" != win32 ] || more=("${win32_jobs[@]+"${win32_jobs[@]}"}")
  rm -f "$(junit "$preset")"
  step "$preset build" build_tree "$preset" || return 0
  step "$preset tests" ctest --preset "$preset" "${more[@]+"${more[@]}"}" || true
}

# Interrupted: everything the run started goes with it.
trap 'trap - INT TERM; kill -TERM 0' INT TERM
# The chains that wait on nothing, or on less, take the processor time the
# first ones' Wine tests leave, at a lower priority, so that those tests'
# timed waits stay on time.
later() { renice -n "$later_nice" -p "$BASHPID" >/dev/null; "$@"; }
for preset in "${presets[@]}"; do
  case " ${first[*]} " in
    *" $preset "*) chain "$preset" & ;;
    *) later chain "$preset" & ;;
  esac
done
wait

# --- The count, from each preset's JUnit report ----------------------------
passed=0
failed=0
problems=()
for preset in "${presets[@]}"; do
  report=$(junit "$preset")
  if [ ! -f "$report" ]; then
    failed=$((failed + 1))
    problems+=("[$preset] no tests ran (see the log of \"$preset build\" or \"$preset tests\" above)")
    continue
  fi
  # One line per test: its status (run, fail, notrun or disabled), then its
  # name as ctest wrote it.
  while IFS=$'\t' read -r status name; do
    if [ "$status" = run ]; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      problems+=("[$preset] $name ($status)")
    fi
  done < <(sed -n 's/^[[:space:]]*<testcase name="\([^"]*\)".* status="\([^"]*\)".*/\2\t\1/p' "$report")
done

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
