#!/usr/bin/env bash
# The one run command: builds kolvareno.exe and starts it under Wine on a
# sample job in a scratch folder, with a stand-in for the ERP's command
# runner that copies each written-back text into erp-store.txt beside it.
#
# With a display it simply runs, with Wine's Notepad as the editor: save the
# file, press "Aktualisieren", and the log shows the write-back. With no
# display it runs on a virtual one, inside a Wine desktop (frame, task bar,
# notification area), presses "Aktualisieren" itself, saves a screenshot to
# out/kolvareno.png after the write-back and ends the program.
#
#   bash scripts/run.sh [seconds before the screenshot, default 6]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$KV_ROOT"
wait_seconds=${1:-6}

mkdir -p out
kv_scratch_with run kolvareno fake_runner press_button
scratch=$KV_SCRATCH
# The "ERP": a command runner that takes a moment and keeps what it got.
mv "$scratch/fake_runner.exe" "$scratch/rungui.exe"
printf 'Kolvareno sample text\r\nEdit me and save to write it back.\r\n' >"$scratch/sample.txt"

headless=0
[ -n "${DISPLAY:-}" ] || headless=1
kv_start_wine
win_path() { WINEPREFIX=$KV_PREFIX "$KV_WINE" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
file=$(win_path "$scratch/sample.txt")
printf '/ms:800\r\n/copy:%s\r\n/store:%s\r\n' "$file" "$(win_path "$scratch/erp-store.txt")" \
  >"$scratch/rungui.cfg"
# /M:0 keeps the main window in view instead of minimising it once the
# editor runs, so the sample shows what the job looks like.
switches=("/F:$file" /E:notepad.exe /A:XCPFOPX.TMP /S:XCPFOPS.TMP "/R:$(win_path "$scratch/rungui.exe")"
  /Q:kein /M:0)

cd "$scratch"
if [ "$headless" -eq 0 ]; then
  "$KV_WINE" kolvareno.exe "${switches[@]}"
  [ -f erp-store.txt ] && { echo "what the ERP received last:"; cat erp-store.txt; }
  exit 0
fi

# Without a display nobody can save or press a button: the editor is not
# opened, so that it does not cover the window, and the write-back is
# started by pressing "Aktualisieren".
"$KV_WINE" explorer /desktop=Kolvareno,1024x768 kolvareno.exe "${switches[@]}" /O:0 &
program=$!
# Windows are found only on their own desktop: the button is pressed from
# inside the same one.
"$KV_WINE" explorer /desktop=Kolvareno,1024x768 press_button.exe TFmKolvareno "&Aktualisieren" 30 || true
sleep "$wait_seconds"
if xwd -root -silent -display "$DISPLAY" | convert xwd:- "$KV_ROOT/out/kolvareno.png"; then
  echo "screenshot: out/kolvareno.png"
else
  echo "no screenshot could be taken" >&2
fi
if [ -f erp-store.txt ]; then
  echo "what the ERP received:"
  cat erp-store.txt
else
  echo "nothing reached the ERP" >&2
fi
kill "$program" 2>/dev/null || true
