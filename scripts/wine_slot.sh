#!/usr/bin/env bash
# A place where a Windows build's wine_tests.exe runs one test after another:
# a Wine prefix and an X server of its own, the build's programs copied into
# the prefix, and wineserver kept up between the tests, so that a test costs
# the start of one program and not that of a whole Windows. Started by
# scripts/wine_test.sh, which hands it the tests; for the 32-bit build
# through scripts/with_i386.sh, so that everything it runs shares one
# namespace.
#
#   bash scripts/wine_slot.sh serve SLOT_DIR BUILD_DIR LOADER
#   bash scripts/wine_slot.sh once  SLOT_DIR BUILD_DIR LOADER ARG...
#
# serve: takes requests from the FIFO SLOT_DIR/requests, one line each: an id
# and the arguments for wine_tests.exe, separated by tabs. It writes the
# run's output to SLOT_DIR/ID.out and its exit status to SLOT_DIR/ID.status
# and then writes a line into the FIFO SLOT_DIR/ID.done, which the asker
# waits on. The line "stop", or no request for $KV_SLOT_IDLE seconds (default
# 600), ends it, and with it everything the prefix ran and the X server.
# once: runs wine_tests.exe once with ARG... in a fresh place and prints its
# output; the exit status is the program's.
#
# Where its 32-bit programs are emulated (KV_I386_EMULATED=1, from
# scripts/with_i386.sh) the tests' waits are stretched (KV_WAIT_STRETCH).
#
# A run that outlasts $KV_TEST_LIMIT seconds (default 300) is ended, with
# status 124; one ended by signal N has status 128+N.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

mode=$1 slot=$2 build=$3 loader=$4
shift 4
limit=${KV_TEST_LIMIT:-300}
idle=${KV_SLOT_IDLE:-600}

# Everything this place started goes when it ends.
cleanup() {
  KV_PREFIX=$slot/prefix kv_stop_wine
}
trap cleanup EXIT
trap 'exit 130' INT TERM

rm -rf "$slot/prefix" "$slot/programs"
kv_wine_template "$build/wine-template" || exit 1
kv_prefix_from "$build/wine-template" "$slot/prefix" || exit 1
export WINEPREFIX=$slot/prefix
unset DISPLAY
kv_start_display || { echo "wine_slot: no X server could be started" >&2; exit 1; }
# The tests take the program and the peers from beside wine_tests.exe, and
# the program writes its settings beside itself: each place has its own copy.
programs=$slot/programs
mkdir -p "$programs" && cp "$build"/*.exe "$build"/kolvareno.txt "$programs/" || exit 1
cd "$programs" || exit 1

# Under the emulator the tests' limits stretch.
[ "${KV_I386_EMULATED:-0}" != 1 ] || kv_stretch_waits
run() { timeout --kill-after=10 "$limit" "$loader" wine_tests.exe "$@"; }

if [ "$mode" = once ]; then
  run "$@"
  exit
fi

exec 3<>"$slot/requests"
while IFS=$'\t' read -r -t "$idle" -u 3 -a request; do
  id=${request[0]}
  [ "$id" = stop ] && break
  # A place left up by a run that was cut short may outlive a build.
  cp -u "$build"/*.exe "$build"/kolvareno.txt "$programs/"
  run "${request[@]:1}" >"$slot/$id.out" 2>&1 </dev/null
  echo $? >"$slot/$id.status"
  # The asker may be gone (ended by ctest's own limit): never wait for it.
  if [ -p "$slot/$id.done" ]; then
    exec 4<>"$slot/$id.done" && echo done >&4
    exec 4>&-
  fi
done
