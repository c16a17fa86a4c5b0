#!/usr/bin/env bash
# The one test command: native unit tests under the sanitizers, the shipped
# 32-bit exe and its imports, and the Win32 tests under Wine.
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
else
  fail "32-bit build of kolvareno.exe"
fi

# --- Under Wine: adapters, window layer and the program end to end ---------
kv_choose_wine
echo "== Windows build for Wine ($KV_WIN_TOOLCHAIN, run with $KV_WINE)"
if kv_build "$KV_WIN_BUILD" Release "$KV_WIN_TOOLCHAIN" wine_tests; then
  kv_start_wine
  log=$KV_WIN_BUILD/wine_tests.log
  set +e
  (cd "$KV_WIN_BUILD" && timeout --kill-after=10 1500 "$KV_WINE" wine_tests.exe) 2>&1 | tee "$log"
  set -e
  kv_stop_wine
  good=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\..*/\1/p' "$log" | tail -n1)
  bad=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below.*/\1/p' "$log" | tail -n1)
  if [ -n "$good" ] || [ -n "$bad" ]; then
    passed=$((passed + ${good:-0}))
    failed=$((failed + ${bad:-0}))
    [ "${bad:-0}" -eq 0 ] || problems+=("${bad} Wine test(s)")
  else
    fail "wine_tests.exe did not finish (crash or time-out)"
  fi
else
  fail "Windows build of wine_tests.exe"
fi

# --- A short fuzzing run: the fuzz target builds and finds nothing quickly --
if [ "$fuzz" -eq 1 ]; then
  echo "== fuzz smoke"
  if bash tests/fuzz/run.sh 30; then pass; else fail "fuzz smoke"; fi
fi

for problem in "${problems[@]+"${problems[@]}"}"; do echo "problem: $problem"; done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
