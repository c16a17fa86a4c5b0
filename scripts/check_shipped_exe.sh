#!/usr/bin/env bash
# Checks the shipped exe: everything in it is linked in statically but for
# the DLLs that come with every Windows, it carries no symbols, which
# would double it, and its manifest says what Windows must know of it.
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

# The manifest as the exe carries it (the resource compiler stores it
# as it is, in UTF-8): Windows 7 to 11 named, so that Windows does not
# treat the program as a Vista-era one; per-monitor DPI awareness, in the
# form Windows 10 and 11 read and the older one; no elevation.
manifest=$(perl -0777 -ne 'print $1 if /(<\?xml[^>]*\?>\s*<assembly\b.*?<\/assembly>)/s' "$exe")
[ -n "$manifest" ] || { echo "$exe carries no manifest"; exit 1; }
missing=()
# Windows 7, 8, 8.1, and 10/11.
for os in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
          1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
  grep -Eqi "<supportedOS[[:space:]]+Id=\"\\{$os\\}\"" <<<"$manifest" || missing+=("supportedOS $os")
done
grep -q 'urn:schemas-microsoft-com:compatibility.v1' <<<"$manifest" || missing+=("compatibility section")
grep -Eq '<dpiAwareness[[:space:]]+xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">[[:space:]]*PerMonitorV2' \
  <<<"$manifest" || missing+=("dpiAwareness PerMonitorV2")
grep -Eq '<dpiAware[[:space:]]+xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">[[:space:]]*true/pm[[:space:]]*<' \
  <<<"$manifest" || missing+=("dpiAware true/pm")
grep -Eq '<requestedExecutionLevel[[:space:]]+level="asInvoker"' <<<"$manifest" || missing+=("asInvoker")
if [ ${#missing[@]} -gt 0 ]; then
  echo "$exe: the manifest lacks:"
  printf '  %s\n' "${missing[@]}"
  exit 1
fi
echo "manifest: Windows 7 to 11, PerMonitorV2 (true/pm before), asInvoker"
