#!/usr/bin/env bash
# The layer check itself, on small trees of its own: a clean one passes, and
# each kind of offence is named with its file and line.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check=$here/../../scripts/check_layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

mkdir -p "$tree/scripts"
cat >"$tree/scripts/layers.txt" <<'TABLE'
# lowest first
0 src/base/   basics
1 src/config/ uses base
1 src/launch/ uses base

2 src/job/    uses the above
3 src/        the entry
TABLE
mkdir -p "$tree/src/base" "$tree/src/config" "$tree/src/launch" "$tree/src/job" "$tree/tests/unit"
printf '#pragma once\n' >"$tree/src/base/basic.h"
printf '#pragma once\n#include "base/basic.h"\n' >"$tree/src/config/keys.h"
printf '#pragma once\n#include <windows.h>\n#include "base/basic.h"\n' >"$tree/src/launch/probe_win32.h"
printf '#include "config/keys.h"\n#include "launch/probe_win32.h"\n' >"$tree/src/job/job_win32.cpp"
printf '#include "job/job.h"\n' >"$tree/src/main_win32.cpp"

expect() {  # expect WHAT STATUS PATTERN...: runs the check and matches its output
  local what=$1 status=$2 out got
  shift 2
  out=$(bash "$check" "$tree" 2>&1)
  got=$?
  if [ "$got" -ne "$status" ]; then
    echo "FAIL: $what: exit $got, not $status"; echo "$out"; failures=$((failures + 1)); return
  fi
  for pattern in "$@"; do
    if ! grep -qF -- "$pattern" <<<"$out"; then
      echo "FAIL: $what: no line '$pattern' in:"; echo "$out"; failures=$((failures + 1))
    fi
  done
}

expect "a clean tree" 0

printf '#include "job/job.h"\n' >>"$tree/src/config/keys.h"
expect "an upward include" 1 "src/config/keys.h:3: config/ (layer 1) includes job/job.h (layer 2)"
sed -i '$d' "$tree/src/config/keys.h"

printf '#include "launch/probe.h"\n' >>"$tree/src/config/keys.h"
expect "an include across one layer" 1 "src/config/keys.h:3: config/ (layer 1) includes launch/probe.h (layer 1)"
sed -i '$d' "$tree/src/config/keys.h"

printf '#include <Windows.h>\n' >"$tree/src/base/clock.h"
printf '#include "launch/probe_win32.h"\n' >"$tree/tests/unit/probe_test.cpp"
expect "the platform in portable files" 1 \
  "src/base/clock.h:1: a portable file includes Windows.h" \
  "tests/unit/probe_test.cpp:1: a portable file includes launch/probe_win32.h"
rm "$tree/src/base/clock.h" "$tree/tests/unit/probe_test.cpp"

mkdir -p "$tree/src/extra"
printf '#pragma once\n' >"$tree/src/extra/thing.h"
expect "a folder the table leaves out" 1 "src/extra/thing.h: folder src/extra/ has no layer in scripts/layers.txt"
rm -r "$tree/src/extra"

# A sub-folder belongs to its top folder's layer: it reaches what its folder
# reaches and is held to the same rule.
mkdir -p "$tree/src/job/platform" "$tree/src/config/parts"
printf '#include "job/job.h"\n#include "config/parts/word.h"\n' >"$tree/src/job/platform/clock.cpp"
printf '#pragma once\n#include "base/basic.h"\n' >"$tree/src/config/parts/word.h"
expect "files in sub-folders" 0
printf '#include "job/platform/clock.h"\n#include "launch/probe.h"\n' >>"$tree/src/config/parts/word.h"
expect "sub-folders reaching up and across" 1 \
  "src/config/parts/word.h:3: config/ (layer 1) includes job/platform/clock.h (layer 2)" \
  "src/config/parts/word.h:4: config/ (layer 1) includes launch/probe.h (layer 1)"
rm -r "$tree/src/job/platform" "$tree/src/config/parts"

cp "$tree/scripts/layers.txt" "$tree/layers.kept"
sed -i '/^3 src\/ /d' "$tree/scripts/layers.txt"
expect "the entry without a layer" 1 "src/main_win32.cpp: src/ itself has no layer in scripts/layers.txt"
printf 'two src/extra/ a layer without a number\n' >>"$tree/scripts/layers.txt"
expect "a line that is no layer" 1 'scripts/layers.txt:7: not a layer line'
rm "$tree/scripts/layers.txt"
expect "no table" 1 "scripts/layers.txt: no such file"
mv "$tree/layers.kept" "$tree/scripts/layers.txt"

expect "the clean tree again" 0
[ "$failures" -eq 0 ] && echo "layer check: its own tests pass"
exit $((failures > 0))
