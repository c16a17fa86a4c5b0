#!/usr/bin/env bash
# The one run command: builds kolvareno.exe and runs a whole edit job under
# Wine in a scratch folder, with a stand-in for the ERP's command runner
# that keeps each text it is given in erp-store.txt and logs each FOP call.
#
# With a display it simply runs, with Wine's Notepad as the editor: save the
# file and the log shows the write-back; close Notepad and the final FOP runs
# and the program ends. With no display it runs on a virtual one, inside a
# Wine desktop (frame, task bar, notification area), with a scripted editor
# that saves once and ends; it saves a screenshot of the log to
# out/kolvareno.png at the end and prints what the "ERP" was asked to do.
#
#   bash scripts/run.sh [seconds before the screenshot, default 8]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$KV_ROOT"
wait_seconds=${1:-8}

mkdir -p out
kv_scratch_with run kolvareno fake_runner scripted_editor
scratch=$KV_SCRATCH
# The "ERP": a command runner that takes a moment and keeps what it got.
mv "$scratch/fake_runner.exe" "$scratch/rungui.exe"
printf 'Kolvareno sample text\r\nEdit me and save to write it back.\r\n' >"$scratch/sample.txt"

headless=0
[ -n "${DISPLAY:-}" ] || headless=1
kv_start_wine
win_path() { WINEPREFIX=$KV_PREFIX "$KV_WINE" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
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
if [ "$headless" -eq 0 ]; then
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
