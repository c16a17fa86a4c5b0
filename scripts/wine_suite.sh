#!/usr/bin/env bash
# Runs one Windows build's wine_tests.exe in a fresh Wine prefix of its own,
# on a virtual X server of its own, and ends everything the prefix ran and
# the X server. Runs of their own prefix and display do not see each other,
# so several can run at once. Called by scripts/test.sh, for each part of
# each build's suite (gtest takes the part from GTEST_TOTAL_SHARDS and
# GTEST_SHARD_INDEX); for the 32-bit build through scripts/with_i386.sh, so
# that the prefix, wineserver, the X server and every program of the run
# share one namespace.
#
#   bash scripts/wine_suite.sh BUILD_DIR LOADER [SECONDS]
#
# LOADER starts the tests (/usr/lib/wine/wine64 or wine); SECONDS bounds the
# run (default 1500). Prints the tests' output and exits with
# wine_tests.exe's status: 124 when it ran out of time, 128+N when it was
# ended by signal N.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

build=$1
loader=$2
limit=${3:-1500}

KV_PREFIX=$(mktemp -d "${TMPDIR:-/tmp}/kolvareno-wine.XXXXXX")
export WINEPREFIX=$KV_PREFIX
trap kv_stop_wine EXIT
trap 'exit 130' INT TERM
unset DISPLAY
if ! kv_start_display; then
  echo "wine_suite: no X server could be started" >&2
  exit 1
fi

# The 64-bit loader makes a prefix that serves 32-bit and 64-bit programs
# alike, and it runs natively, so under emulation too it takes seconds.
if ! timeout --kill-after=10 300 /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1; then
  echo "wine_suite: the Wine prefix could not be made" >&2
  exit 1
fi
# A program that crashes gets Wine's debugger, which by default shows a
# dialog and waits for somebody to close it: the run would stand still until
# its time is up. Without the dialog the debugger prints a backtrace and the
# program ends, with its exception as its exit status.
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
# The tests take the program and the peers from beside wine_tests.exe. Each
# run gets its own copy of them inside its prefix, so that parts of the
# suite running at once never share a file of the build tree.
programs=$KV_PREFIX/programs
mkdir -p "$programs" || exit 1
cp "$build"/*.exe "$build"/kolvareno.txt "$programs/" || exit 1
cd "$programs" || exit 1
timeout --kill-after=10 "$limit" "$loader" wine_tests.exe
