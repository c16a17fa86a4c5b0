# Shared by scripts/test.sh and scripts/run.sh: the Windows build that can
# run here, a fresh Wine prefix and a display for it. Source, do not run.

KV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KV_BUILD=${KV_BUILD_DIR:-$KV_ROOT/build}
KV_JOBS=${KV_JOBS:-2}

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
    KV_WIN_BUILD=$KV_BUILD/win32-i686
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
