#!/usr/bin/env bash
# Screenshots of Kolvareno as a user sees it, for a person to look at. Each
# runs the program under Wine inside a Wine desktop (frame, task bar,
# notification area) on a virtual display, at each display scale given:
#
#   out/main-DPI.png  the main window while a job runs (the editor open)
#   out/help-DPI.png  the help window, shown by the help switch
#   out/tray-DPI.png  the program started minimised: its state icon in the
#                     notification area (the task bar's right end, enlarged)
#
#   bash scripts/screenshots.sh [DPI...]   default: 96 144 (100 % and 150 %)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$KV_ROOT"

dpis=("$@")
[ ${#dpis[@]} -gt 0 ] || dpis=(96 144)
mkdir -p out
# The 64-bit build of the same sources runs natively everywhere; the
# windows look the same as the shipped 32-bit exe's.
KV_WIN_BUILD=$KV_BUILD/win64 KV_WIN_TOOLCHAIN=mingw-x86_64.cmake KV_WINE=/usr/lib/wine/wine64
kv_scratch_with shots kolvareno scripted_editor
cp "$KV_WIN_BUILD/kolvareno.txt" "$KV_SCRATCH/" 2>/dev/null || true
unset DISPLAY
kv_start_display
printf 'Kolvareno sample text\r\n' >"$KV_SCRATCH/auftrag 1.txt"
printf 'sleep 60000\n' >"$KV_SCRATCH/scripted_editor.script"

# shot NAME DPI SECONDS SWITCH...: one run of the program, one screenshot.
shot() {
  local name=$1 dpi=$2 seconds=$3
  shift 3
  kv_start_wine
  local key
  for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
    "$KV_WINE" reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  done
  local file editor
  file=$(kv_win_path "$KV_SCRATCH/auftrag 1.txt")
  editor=$(kv_win_path "$KV_SCRATCH/scripted_editor.exe")
  (cd "$KV_SCRATCH" && "$KV_WINE" explorer /desktop=shell,1024x768 kolvareno.exe "/F:$file" "/E:$editor" \
    /A:XCPFOPX.TMP /S:XCPFOPS.TMP /X:0 "$@" >/dev/null 2>&1 &)
  sleep "$seconds"
  xwd -root -silent -display "$DISPLAY" | convert xwd:- "out/$name.png"
  kv_stop_wine_prefix_only
  echo "screenshot: out/$name.png"
}

# Ends the prefix's programs and removes it, keeping the display.
kv_stop_wine_prefix_only() {
  WINEPREFIX=$KV_PREFIX wineserver -k >/dev/null 2>&1 || true
  WINEPREFIX=$KV_PREFIX wineserver -w >/dev/null 2>&1 || true
  rm -rf "$KV_PREFIX"
  KV_PREFIX=
}

for dpi in "${dpis[@]}"; do
  shot "main-$dpi" "$dpi" 6 /M:0
  shot "help-$dpi" "$dpi" 6 /M:0 '/?'
  shot "tray-$dpi" "$dpi" 6 /M:1
  # The notification area is small: its corner of the task bar, enlarged.
  convert "out/tray-$dpi.png" -gravity SouthEast -crop 200x40+0+0 +repage -scale 300% "out/tray-$dpi.png"
done
