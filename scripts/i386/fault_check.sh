#!/usr/bin/env bash
# Checks the 32-bit rig end to end: a processor fault in a 32-bit Windows
# program must reach it as the exception Windows raises for it, or a crash
# in a test of the shipped build would be misreported. Builds
# fault_probe.exe into WORK_DIR and runs it once per fault through
# scripts/with_i386.sh, in a fresh Wine prefix; prints one line per fault,
# "ok FAULT" or "bad FAULT: seen SEEN, expected EXPECTED", and exits 1 when
# any was bad.
#
#   bash scripts/i386/fault_check.sh WORK_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$1
mkdir -p "$work"

i686-w64-mingw32-gcc-posix -O1 -static -Wall -Wextra -o "$work/fault_probe.exe" "$root/scripts/i386/fault_probe.c"

# The fault, then what the probe prints for it: the exception code, and for
# an access violation whether it read (0) or wrote (1) and where.
cat >"$work/expected.txt" <<'EOF'
read c0000005 0 10
write c0000005 1 20
divide c0000094
breakpoint 80000003
illegal c000001d
privileged c0000096
EOF

# One namespace for the prefix and every run (see with_i386.sh).
# shellcheck disable=SC2016
timeout --kill-after=10 300 bash "$root/scripts/with_i386.sh" bash -c '
  export WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/kolvareno-wine.XXXXXX")
  /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
  while read -r fault expected; do
    echo "$fault $(timeout 60 wine "$1/fault_probe.exe" "$fault" 2>/dev/null | tr -d "\r")"
  done <"$1/expected.txt"
  wineserver -k
  wineserver -w
  rm -rf "$WINEPREFIX"' fault_check "$work" >"$work/seen.txt" 2>&1 || true

bad=0
while read -r fault expected; do
  seen=$(sed -n "s/^$fault //p" "$work/seen.txt" | head -n1)
  if [ "$seen" = "$expected" ]; then
    echo "ok $fault"
  else
    echo "bad $fault: seen '${seen:-nothing}', expected '$expected'"
    bad=1
  fi
done <"$work/expected.txt"
exit "$bad"
