#!/usr/bin/env bash
# Runs a Windows build's wine_tests.exe under Wine with the given arguments,
# as ctest does for each Wine test:
#
#   bash scripts/wine_test.sh BUILD_DIR BITS ARG...      (BITS: 32 or 64)
#
# When ctest hands out places (the test presets name tests/wine/places.json,
# whose resources wine32 and wine64 are the places of each build), the
# environment names the place this test was given: the test runs in that
# place's Wine prefix and on its X server, which start with the first test
# that asks for them and stay up for the next (scripts/wine_slot.sh).
# Elsewhere (a run by hand, or the listing of the tests) it runs in a fresh
# place of its own.
#
#   bash scripts/wine_test.sh BUILD_DIR BITS --prepare
#   bash scripts/wine_test.sh BUILD_DIR BITS --stop
#
# --prepare makes the Wine prefix that every place of the build starts from
# (the build does this); --stop ends every place of the build (ctest's last
# test does this).
#
# Prints the run's output; the exit status is wine_tests.exe's (see
# wine_slot.sh), or 125 where 32-bit programs cannot run here.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd) bits=$2
shift 2
places=$build/wine-slots

if [ "$bits" = 32 ]; then
  loader=wine
  in_place=(bash "$here/with_i386.sh")
else
  loader=/usr/lib/wine/wine64
  in_place=()
fi

# The prefix every place starts from, made ahead of the first test (the
# build makes it while it compiles).
if [ "${1:-}" = --prepare ]; then
  # Never a failed build for it: where it cannot be made, the tests say why.
  "${in_place[@]}" bash -c 'source "$1/lib.sh" && kv_wine_template "$2/wine-template"' _ "$here" "$build" ||
    echo "wine_test: the Wine prefix for the tests could not be made yet"
  exit 0
fi

if [ "${1:-}" = --stop ]; then
  for slot in "$places"/*/; do
    [ -f "$slot/pid" ] || continue
    pid=$(cat "$slot/pid")
    exec 4<>"$slot/requests" && echo stop >&4
    # The place ends everything it ran before it goes.
    tail --pid="$pid" -f /dev/null
    exec 4>&-
    rm -rf "$slot"
  done
  exit 0
fi

# The place ctest gave this test, "id:N,slots:1".
resource=CTEST_RESOURCE_GROUP_0_WINE$bits
if [ -z "${CTEST_RESOURCE_GROUP_COUNT:-}" ] || [ -z "${!resource:-}" ]; then
  mkdir -p "$places"
  slot=$(mktemp -d "$places/once.XXXXXX")
  "${in_place[@]}" bash "$here/wine_slot.sh" once "$slot" "$build" "$loader" "$@"
  status=$?
  rm -rf "$slot"
  exit "$status"
fi
id=${!resource#id:}
id=${id%%,*}
slot=$places/$id
mkdir -p "$slot"

# Up the place if it is not: one asker at a time.
exec 8>"$slot.lock"
flock 8
if ! { [ -f "$slot/pid" ] && kill -0 "$(cat "$slot/pid")" 2>/dev/null; }; then
  rm -f "$slot/requests"
  mkfifo "$slot/requests"
  # Apart from this test's process group: ctest ends that with the test.
  setsid "${in_place[@]}" bash "$here/wine_slot.sh" serve "$slot" "$build" "$loader" \
    >"$slot/serve.log" 2>&1 </dev/null &
  echo $! >"$slot/pid"
fi
flock -u 8

request=$$.$RANDOM
mkfifo "$slot/$request.done"
# Held open until the answer comes, so that the request stays in the FIFO
# even while the place is still starting.
exec 3<>"$slot/requests"
exec 5<>"$slot/$request.done"
printf '%s' "$request" >&3
printf '\t%s' "$@" >&3
printf '\n' >&3
# The place's own limit ends the run first; this one only catches a place
# that died.
if ! read -r -t $((${KV_TEST_LIMIT:-300} + 360)) -u 5 _; then
  echo "wine_test: no answer from the place $slot ($(tail -n 3 "$slot/serve.log" 2>/dev/null | tr '\n' ' '))"
  rm -f "$slot/$request".*
  exit 1
fi
cat "$slot/$request.out"
status=$(cat "$slot/$request.status")
rm -f "$slot/$request".*
exit "$status"
