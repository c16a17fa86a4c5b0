#!/usr/bin/env bash
# Checks the shipped exe: everything in it is linked in statically but for
# the DLLs that come with every Windows, and it carries no symbols, which
# would double it.
#
#   bash scripts/check_shipped_exe.sh EXE
set -euo pipefail
exe=$1
system_dlls='^(kernel32|user32|gdi32|shell32|comctl32|comdlg32|advapi32|ole32|oleaut32|msvcrt|shlwapi|uxtheme|version|winmm|ws2_32)\.dll$'
dlls=$(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
echo "imports: $(echo $dlls)"
echo "size: $(stat -c %s "$exe") bytes"
others=$(grep -Ev "$system_dlls" <<<"$dlls" || true)
[ -z "$others" ] || { echo "$exe imports non-system DLLs: $(echo $others)"; exit 1; }
if i686-w64-mingw32-objdump -h "$exe" | grep -q '\.debug'; then
  echo "$exe carries debug information"
  exit 1
fi
