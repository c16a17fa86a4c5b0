# Shared by the scripts that build and run the Windows programs: the build
# that can run here, Wine prefixes and a display for them. Source, do not
# run.

KV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KV_BUILD=${KV_BUILD_DIR:-$KV_ROOT/build}
KV_JOBS=${KV_JOBS:-2}

# Where 32-bit programs are emulated the Wine tests' waits may take three
# times as long as natively (KV_WAIT_STRETCH, tests/wine/harness/rig.h): each
# emulated program takes many times the processor time, and on a busy
# machine a limit that fits a native run is outrun now and then. A factor
# the caller has set stays.
kv_stretch_waits() { export KV_WAIT_STRETCH=${KV_WAIT_STRETCH:-3}; }

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Configures and builds one CMake tree: kv_build DIR BUILD_TYPE [TOOLCHAIN] [TARGET...]
kv_build() {
  local dir=$1 type=$2 toolchain=${3:-}
  shift 3
  local args=(-S "$KV_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type")
  [ -n "$toolchain" ] && args+=(-DCMAKE_TOOLCHAIN_FILE="$KV_ROOT/cmake/$toolchain")
  cmake "${args[@]}" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log" >&2; return 1; }
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$dir" -j "$KV_JOBS" "${targets[@]}"
}

# Sets KV_WIN_BUILD, KV_WIN_TOOLCHAIN and KV_WINE for the Windows build that
# Wine can run here: the shipped 32-bit build where this machine executes
# 32-bit code, else a 64-bit build of the same sources.
kv_choose_wine() {
  if [ -x /usr/lib/wine/wine ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
    KV_WIN_BUILD=$KV_BUILD/win32
    KV_WIN_TOOLCHAIN=mingw-i686.cmake
    KV_WINE=wine
  else
    KV_WIN_BUILD=$KV_BUILD/win64
    KV_WIN_TOOLCHAIN=mingw-x86_64.cmake
    KV_WINE=/usr/lib/wine/wine64
  fi
}

KV_XVFB_PID=
KV_PREFIX=

# An X server of our own when there is no display.
kv_start_display() {
  [ -z "${DISPLAY:-}" ] || return 0
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  KV_XVFB_PID=$!
  local i
  for i in $(seq 100); do
    [ -s "$fdfile" ] && break
    sleep 0.1
  done
  [ -s "$fdfile" ] || { echo "Xvfb did not start" >&2; rm -f "$fdfile"; return 1; }
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
}

# A fresh Wine prefix, and an X server when there is no display.
kv_start_wine() {
  KV_PREFIX=$(mktemp -d "${TMPDIR:-/tmp}/kolvareno-wine.XXXXXX")
  export WINEPREFIX=$KV_PREFIX
  kv_start_display
  "$KV_WINE" wineboot -i >/dev/null 2>&1
}

# A Wine prefix made once in DIR, which kv_prefix_from copies in a moment:
# making one takes seconds, copying it a fraction of one. Made under a lock,
# so that the runs that want it at once wait for the one that makes it; a
# run that was cut short leaves no half-made prefix behind for the next.
#   kv_wine_template DIR
kv_wine_template() {
  local dir=$1
  mkdir -p "$(dirname "$dir")" || return 1
  (
    flock 8
    [ -f "$dir/.made" ] && exit 0
    rm -rf "$dir"
    mkdir -p "$dir" || exit 1
    export WINEPREFIX=$dir
    # The 64-bit loader makes a prefix that serves 32-bit and 64-bit
    # programs alike, and it runs natively, so under emulation too.
    if ! timeout --kill-after=10 300 /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1; then
      echo "the Wine prefix $dir could not be made" >&2
      exit 1
    fi
    # A program that crashes gets Wine's debugger, which by default shows a
    # dialog and waits for somebody to close it: the run would stand still
    # until its time is up. Without the dialog the debugger prints a
    # backtrace and the program ends, with its exception as its exit status.
    /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    touch "$dir/.made"
  ) 8>"$dir.lock"
}

# A prefix of its own in DIR, from the template: the system's libraries,
# which Wine only reads and which are nearly all of a prefix, are linked;
# everything else (the registry, which Wine rewrites, the user's folders)
# is copied.
#   kv_prefix_from TEMPLATE DIR
kv_prefix_from() {
  local template=$1 dir=$2 shared=(drive_c/windows/system32 drive_c/windows/syswow64 drive_c/windows/winsxs)
  local excluded=() part
  for part in "${shared[@]}"; do excluded+=(--exclude="./$part"); done
  mkdir -p "$dir" || return 1
  tar -C "$template" "${excluded[@]}" --exclude=./.made -cf - . | tar -C "$dir" -xf - || return 1
  for part in "${shared[@]}"; do
    [ ! -e "$template/$part" ] || cp -al "$template/$part" "$dir/$part" || return 1
  done
}

# The Windows form of a path of this machine, as the prefix in use sees it.
kv_win_path() { "$KV_WINE" winepath -w "$1" 2>/dev/null | tr -d '\r'; }

# Ends everything the prefix runs, the X server we started, and the prefix.
kv_stop_wine() {
  if [ -n "$KV_PREFIX" ]; then
    WINEPREFIX=$KV_PREFIX wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX=$KV_PREFIX wineserver -w >/dev/null 2>&1 || true
    rm -rf "$KV_PREFIX"
    KV_PREFIX=
  fi
  if [ -n "$KV_XVFB_PID" ]; then
    kill "$KV_XVFB_PID" 2>/dev/null || true
    wait "$KV_XVFB_PID" 2>/dev/null || true
    KV_XVFB_PID=
    unset DISPLAY
  fi
}

# Sets up what a run of the Windows programs needs: the packages, the build
# of the given targets, and a scratch folder KV_SCRATCH with a copy of each
# target's exe, removed (with the Wine prefix) when the script exits. The
# build is the one kv_choose_wine picks, unless the caller has set
# KV_WIN_BUILD, KV_WIN_TOOLCHAIN and KV_WINE itself.
#   kv_scratch_with NAME TARGET...
kv_scratch_with() {
  local name=$1
  shift
  bash "$KV_ROOT/scripts/setup.sh"
  mkdir -p "$KV_BUILD"
  [ -n "${KV_WIN_BUILD:-}" ] || kv_choose_wine
  kv_build "$KV_WIN_BUILD" Release "$KV_WIN_TOOLCHAIN" "$@" >&2
  KV_SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/kolvareno-$name.XXXXXX")
  trap 'kv_stop_wine; rm -rf "$KV_SCRATCH"' EXIT
  trap 'exit 130' INT TERM
  local target
  for target in "$@"; do
    cp "$KV_WIN_BUILD/$target.exe" "$KV_SCRATCH/"
    # A program's help text goes with it.
    [ ! -f "$KV_WIN_BUILD/$target.txt" ] || cp "$KV_WIN_BUILD/$target.txt" "$KV_SCRATCH/"
  done
}
