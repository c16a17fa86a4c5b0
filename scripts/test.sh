#!/usr/bin/env bash
# The one test command: native unit tests under the sanitizers, the shipped
# 32-bit exe and its imports, and the Win32 tests under Wine, run against
# the 64-bit build and against the shipped 32-bit build.
#
#   bash scripts/test.sh [--no-fuzz]   --no-fuzz: skip the short fuzzing run
#
# Build trees go to build/ (or $KV_BUILD_DIR). Ends with "N passed, N failed";
# exits non-zero when anything failed.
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

bash scripts/setup.sh
mkdir -p "$KV_BUILD"
trap kv_stop_wine EXIT
trap 'exit 130' INT TERM

passed=0
failed=0
problems=()
fail() { failed=$((failed + 1)); problems+=("$1"); echo "FAILED: $1" >&2; }
pass() { passed=$((passed + 1)); }

# --- The layout: no include reaches up a layer or into the platform --------
# First, before anything is installed or built: it takes a second.
echo "== layer check"
if bash scripts/check_layers.sh; then pass; else fail "layer check (see the lines above)"; fi
if bash tests/layers/check_layers_test.sh; then pass; else fail "the layer check's own tests"; fi

# --- Native: the portable core's unit tests --------------------------------
echo "== native build and unit tests"
if kv_build "$KV_BUILD/native" Debug "" ; then
  log=$KV_BUILD/native/ctest.log
  set +e
  ctest --test-dir "$KV_BUILD/native" --output-on-failure -j "$KV_JOBS" 2>&1 | tee "$log"
  set -e
  summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n1 || true)
  if [ -n "$summary" ]; then
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    bad=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$summary")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
    [ "$bad" -eq 0 ] || problems+=("$bad native unit test(s)")
  else
    fail "native unit tests did not run"
  fi
else
  fail "native build"
fi

# --- The shipped program: 32-bit, only system DLLs -------------------------
echo "== 32-bit release build of kolvareno.exe"
shipped=$KV_BUILD/win32-i686
if kv_build "$shipped" Release mingw-i686.cmake kolvareno && [ -f "$shipped/kolvareno.exe" ]; then
  pass
  # Everything else is linked in statically; these come with every Windows.
  system_dlls='^(kernel32|user32|gdi32|shell32|comctl32|comdlg32|advapi32|ole32|oleaut32|msvcrt|shlwapi|uxtheme|version|winmm|ws2_32)\.dll$'
  dlls=$(i686-w64-mingw32-objdump -p "$shipped/kolvareno.exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
  echo "imports: $(echo $dlls)"
  others=$(grep -Ev "$system_dlls" <<<"$dlls" || true)
  if [ -z "$others" ]; then pass; else fail "kolvareno.exe imports non-system DLLs: $(echo $others)"; fi
  # Shipped without its symbols, which would double its size.
  if i686-w64-mingw32-objdump -h "$shipped/kolvareno.exe" | grep -q '\.debug'; then
    fail "kolvareno.exe carries debug information"
  else
    pass
  fi
  echo "size: $(stat -c %s "$shipped/kolvareno.exe") bytes"
else
  fail "32-bit build of kolvareno.exe"
fi

# --- Under Wine: adapters, window layer and the program end to end ---------
# The whole suite runs twice, each build in a fresh prefix of its own: the
# 64-bit build of the same sources under wine64, which runs natively
# everywhere, and the shipped 32-bit build, through scripts/with_i386.sh
# (natively where this machine runs 32-bit code, else emulated). Both count;
# a test that fails in one build only fails the run.

# Counts one run's gtest summary: wine_run_counts LABEL LOG STATUS
wine_run_counts() {
  local label=$1 log=$2 status=$3
  local good bad
  good=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\..*/\1/p' "$log" | tail -n1)
  bad=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below.*/\1/p' "$log" | tail -n1)
  if [ -z "$good" ] && [ -z "$bad" ]; then
    local why="exit status $status"
    [ "$status" -eq 124 ] && why="timed out (exit status 124)"
    [ "$status" -gt 128 ] && [ "$status" -ne 255 ] && why="ended by signal $((status - 128)) (exit status $status)"
    fail "[$label] wine_tests.exe did not finish: $why"
    return
  fi
  passed=$((passed + ${good:-0}))
  failed=$((failed + ${bad:-0}))
  local name
  while read -r name; do
    [ -n "$name" ] && problems+=("[$label] Wine test $name")
  done < <(sed -n '/tests\?, listed below:/,$ s/^\[  FAILED  \] \([^ ,]*\.[^ ,]*\).*/\1/p' "$log")
  # Every test passed, yet the program did not end well (a crash on the way out).
  if [ "${bad:-0}" -eq 0 ] && [ "$status" -ne 0 ]; then
    fail "[$label] wine_tests.exe ended with exit status $status after its tests"
  fi
}

kv_start_display

echo "== [64-bit] Wine tests: the 64-bit build (mingw-x86_64.cmake) under wine64, natively"
win64=$KV_BUILD/win64
if kv_build "$win64" Release mingw-x86_64.cmake wine_tests; then
  log=$win64/wine_tests.log
  set +e
  bash scripts/wine_suite.sh "$win64" /usr/lib/wine/wine64 1500 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  set -e
  wine_run_counts 64-bit "$log" "$status"
else
  fail "[64-bit] Windows build of wine_tests.exe"
fi

echo "== [32-bit] Wine tests: the shipped 32-bit build (mingw-i686.cmake) under wine, through scripts/with_i386.sh"
if ! how=$(bash scripts/with_i386.sh --check); then
  # Never a silent pass: a run that could not happen counts as failed.
  fail "[32-bit] the Wine tests of the shipped 32-bit build did not run: $how"
elif kv_build "$shipped" Release mingw-i686.cmake wine_tests; then
  echo "32-bit programs: $how"
  # The rig itself first: each processor fault must reach a 32-bit Windows
  # program as the exception Windows raises for it.
  checked=0
  while read -r verdict fault; do
    checked=$((checked + 1))
    if [ "$verdict" = ok ]; then pass; else fail "[32-bit] rig: $fault"; fi
  done < <(bash scripts/i386/fault_check.sh "$KV_BUILD/i386-rig" || true)
  [ "$checked" -gt 0 ] || fail "[32-bit] rig: the fault check did not run"

  log=$shipped/wine_tests.log
  set +e
  # The outer limit is the net under the inner one: the suite's own limit
  # plus the prefix's creation.
  timeout --kill-after=10 2100 bash scripts/with_i386.sh bash scripts/wine_suite.sh "$shipped" wine 1800 2>&1 |
    tee "$log"
  status=${PIPESTATUS[0]}
  set -e
  wine_run_counts 32-bit "$log" "$status"
else
  fail "[32-bit] Windows build of wine_tests.exe"
fi
kv_stop_wine

# --- A short fuzzing run: the fuzz target builds and finds nothing quickly --
if [ "$fuzz" -eq 1 ]; then
  echo "== fuzz smoke"
  if bash tests/fuzz/run.sh 30; then pass; else fail "fuzz smoke"; fi
fi

for problem in "${problems[@]+"${problems[@]}"}"; do echo "problem: $problem"; done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
