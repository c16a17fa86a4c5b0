#!/usr/bin/env bash
# The one run command: builds kolvareno.exe and starts it under Wine on a
# sample job in a scratch folder. With no display it runs on a virtual one,
# inside a Wine desktop (frame, task bar, notification area), saves a
# screenshot to out/kolvareno.png after a few seconds and ends the program.
#
#   bash scripts/run.sh [seconds before the screenshot, default 6]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$KV_ROOT"
wait_seconds=${1:-6}

bash scripts/setup.sh
mkdir -p "$KV_BUILD" out
kv_choose_wine
kv_build "$KV_WIN_BUILD" Release "$KV_WIN_TOOLCHAIN" kolvareno

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kolvareno-run.XXXXXX")
trap 'kv_stop_wine; rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM
cp "$KV_WIN_BUILD/kolvareno.exe" "$scratch/"
printf 'Kolvareno sample text\r\nEdit me and save to write it back.\r\n' >"$scratch/sample.txt"

headless=0
[ -n "${DISPLAY:-}" ] || headless=1
kv_start_wine
file=$(WINEPREFIX=$KV_PREFIX "$KV_WINE" winepath -w "$scratch/sample.txt" 2>/dev/null | tr -d '\r')
# /M:0 keeps the main window in view instead of minimising it once the
# editor runs, so the sample shows what the job looks like.
switches=("/F:$file" /E:notepad.exe /A:XCPFOPX.TMP /S:XCPFOPS.TMP /R:rungui.exe /M:0)

cd "$scratch"
if [ "$headless" -eq 0 ]; then
  "$KV_WINE" kolvareno.exe "${switches[@]}"
  exit 0
fi

# Without a display nobody can press "Öffnen"; the editor is not opened at
# start so that it does not cover the window in the screenshot.
"$KV_WINE" explorer /desktop=Kolvareno,1024x768 kolvareno.exe "${switches[@]}" /O:0 &
program=$!
sleep "$wait_seconds"
if xwd -root -silent -display "$DISPLAY" | convert xwd:- "$KV_ROOT/out/kolvareno.png"; then
  echo "screenshot: out/kolvareno.png"
else
  echo "no screenshot could be taken" >&2
fi
kill "$program" 2>/dev/null || true
