#!/usr/bin/env bash
# The one run command: builds kolvareno.exe and runs a whole edit job under
# Wine in a scratch folder, with a stand-in for the ERP's command runner
# that keeps each text it is given in erp-store.txt and logs each FOP call.
#
# It runs the shipped 32-bit exe wherever 32-bit programs can be run, on
# machines that cannot execute them through scripts/with_i386.sh (user-mode
# emulation); where neither works it runs the 64-bit build of the same
# sources instead. Its first line says which.
#
# With a display it simply runs, with Wine's Notepad as the editor: save the
# file and the log shows the write-back; close Notepad and the final FOP runs
# and the program ends. With no display it runs on a virtual one, inside a
# Wine desktop (frame, task bar, notification area), with a scripted editor
# that saves once and ends; it saves a screenshot of the log to
# out/kolvareno.png at the end and prints what the "ERP" was asked to do.
#
#   bash scripts/run.sh [seconds before the screenshot, default 8, 16 emulated]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$KV_ROOT"

# --- Outside: packages, the build, the scratch folder, the display --------
# The Wine part below runs in a second call of this script, inside the
# emulation's namespace when the 32-bit exe is emulated: the prefix, the
# wineserver and every program of the job must live in one namespace.
if [ -z "${KV_RUN_INSIDE:-}" ]; then
  mkdir -p out
  bash scripts/setup.sh
  wrap=()
  if how=$(bash scripts/with_i386.sh --check); then
    KV_WIN_BUILD=$KV_BUILD/win32
    KV_WIN_TOOLCHAIN=mingw-i686.cmake
    KV_WINE=wine
    wrap=(bash "$KV_ROOT/scripts/with_i386.sh")
    default_wait=8
    [ "$how" = native ] || default_wait=16
    echo "run: the shipped 32-bit kolvareno.exe under wine, 32-bit programs $how"
  else
    KV_WIN_BUILD=$KV_BUILD/win64
    KV_WIN_TOOLCHAIN=mingw-x86_64.cmake
    KV_WINE=/usr/lib/wine/wine64
    default_wait=8
    echo "run: the 64-bit stand-in for kolvareno.exe under wine64, since the shipped 32-bit exe cannot run here: $how"
  fi
  kv_scratch_with run kolvareno fake_runner scripted_editor
  # The "ERP": a command runner that takes a moment and keeps what it got.
  mv "$KV_SCRATCH/fake_runner.exe" "$KV_SCRATCH/rungui.exe"
  printf 'Kolvareno sample text\r\nEdit me and save to write it back.\r\n' >"$KV_SCRATCH/sample.txt"
  KV_HEADLESS=0
  if [ -z "${DISPLAY:-}" ]; then
    KV_HEADLESS=1
    kv_start_display
  fi
  status=0
  KV_RUN_INSIDE=1 KV_SCRATCH=$KV_SCRATCH KV_WINE=$KV_WINE KV_HEADLESS=$KV_HEADLESS \
    "${wrap[@]+"${wrap[@]}"}" bash "$KV_ROOT/scripts/run.sh" "${1:-$default_wait}" || status=$?
  exit "$status"
fi

# --- Inside: a fresh prefix and the job ------------------------------------
wait_seconds=${1:-8}
scratch=$KV_SCRATCH
KV_PREFIX=$(mktemp -d "${TMPDIR:-/tmp}/kolvareno-wine.XXXXXX")
export WINEPREFIX=$KV_PREFIX
trap kv_stop_wine EXIT
trap 'exit 130' INT TERM
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
win_path() { /usr/lib/wine/wine64 winepath -w "$1" 2>/dev/null | tr -d '\r'; }
file=$(win_path "$scratch/sample.txt")
printf '/ms:800\r\n/copy:%s\r\n/store:%s\r\n/log:%s\r\n' "$file" "$(win_path "$scratch/erp-store.txt")" \
  "$(win_path "$scratch/erp-calls.txt")" >"$scratch/rungui.cfg"
switches=("/F:$file" /A:XCPFOPX.TMP /S:XCPFOPS.TMP "/R:$(win_path "$scratch/rungui.exe")" /Q:kein)

report() {
  if [ -f "$scratch/erp-calls.txt" ]; then
    echo "FOPs the ERP was asked to run:"
    grep -o 'XCPFOP[XS]\.TMP' "$scratch/erp-calls.txt" | sed 's/^/  /'
    echo "what the ERP received last:"
    sed 's/^/  /' "$scratch/erp-store.txt"
  else
    echo "nothing reached the ERP" >&2
  fi
}

cd "$scratch"
if [ "$KV_HEADLESS" -eq 0 ]; then
  # /M:0 keeps the main window in view instead of minimising it once the
  # editor runs, so the sample shows what the job looks like.
  "$KV_WINE" kolvareno.exe "${switches[@]}" /E:notepad.exe /M:0
  report
  exit 0
fi

# Nobody edits on a virtual display: the scripted editor saves an edited
# text after a moment and ends. /X:0 keeps the program open afterwards, so
# the screenshot shows the whole log.
printf 'sleep 1500\nsave Kolvareno sample text\\nEdited and saved by the scripted editor.\nsleep 1500\n' \
  >"$scratch/scripted_editor.script"
"$KV_WINE" explorer /desktop=Kolvareno,1024x768 kolvareno.exe "${switches[@]}" \
  "/E:$(win_path "$scratch/scripted_editor.exe")" /M:0 /X:0 &
program=$!
sleep "$wait_seconds"
if xwd -root -silent -display "$DISPLAY" | convert xwd:- "$KV_ROOT/out/kolvareno.png"; then
  echo "screenshot: out/kolvareno.png"
else
  echo "no screenshot could be taken" >&2
fi
report
kill "$program" 2>/dev/null || true
