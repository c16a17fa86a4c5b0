#!/usr/bin/env bash
# Runs a command in which 32-bit x86 Linux programs (the 32-bit Wine loader
# above all) can be started, on machines whose kernel refuses them.
#
#   bash scripts/with_i386.sh COMMAND [ARG...]
#   bash scripts/with_i386.sh --check
#
# Where 32-bit programs run natively (/usr/lib/wine/wine --version works)
# the command simply runs, unless KV_I386_EMULATE=1 asks for the emulation
# all the same (to try it, or to time it, on such a machine). Elsewhere it
# runs in a user and mount namespace of its own, whose private binfmt_misc
# hands every i386 ELF program to
# qemu-i386 (user-mode emulation); native programs (wine64, wineserver, X)
# stay native. The command's whole process tree lives in a PID namespace of
# its own too, so nothing it started is left running once it ends. Run the
# whole Wine session (prefix creation, wineserver, every program) inside one
# call: a wineserver outside cannot serve programs inside.
#
# On first use it fetches qemu-user 10 from Debian's bookworm-backports
# suite with a private apt configuration (the machine's own sources and
# package lists stay as they are), keeps only qemu-i386 from it, and builds
# the trap-number preload library (scripts/i386/trapno_preload.c); both live
# in $KV_I386_CACHE (default ~/.cache/kolvareno/i386). $KV_DEBIAN_MIRROR
# replaces http://deb.debian.org/debian.
#
# Inside the namespace KV_I386_EMULATED=1 tells the command that its 32-bit
# programs are emulated.
#
# --check sets all of that up and prints how 32-bit programs run here
# ("native" or "emulated by qemu-i386 VERSION"); when they cannot, it prints
# the reason on one line and exits 1. Running a command where that is not
# possible prints the reason and exits 125; otherwise the exit status is the
# command's.
set -euo pipefail

KV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${KV_I386_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp/kolvareno-$(id -u)}/.cache}/kolvareno/i386}
mirror=${KV_DEBIAN_MIRROR:-http://deb.debian.org/debian}
suite=bookworm-backports
wine32=/usr/lib/wine/wine
preload_source=$KV_ROOT/scripts/i386/trapno_preload.c
# Kernels before 6.7 have one binfmt_misc for the whole machine; a user
# namespace cannot register an interpreter of its own there.
min_kernel=(6 7)

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
elif [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARG...] | --check" >&2
  exit 2
fi

cannot() {
  if [ "$check" -eq 1 ]; then
    echo "$1"
    exit 1
  fi
  echo "with_i386: 32-bit programs cannot run here: $1" >&2
  exit 125
}

native_works() { [ "${KV_I386_EMULATE:-0}" != 1 ] && [ -x "$wine32" ] && "$wine32" --version >/dev/null 2>&1; }

if native_works; then
  if [ "$check" -eq 1 ]; then
    echo "native"
    exit 0
  fi
  exec "$@"
fi

# --- What emulation needs from the machine -------------------------------
[ -x "$wine32" ] || cannot "wine32 is not installed (no $wine32; apt-get install wine32:i386)"
[ -f /lib/i386-linux-gnu/libc.so.6 ] || cannot "the i386 C library is not installed (no /lib/i386-linux-gnu/libc.so.6)"
[ "$(uname -m)" = x86_64 ] || cannot "emulation is only set up for x86-64 machines, this is $(uname -m)"
release=$(uname -r)
if ! [[ $release =~ ^([0-9]+)\.([0-9]+) ]] ||
  [ "${BASH_REMATCH[1]}" -lt "${min_kernel[0]}" ] ||
  { [ "${BASH_REMATCH[1]}" -eq "${min_kernel[0]}" ] && [ "${BASH_REMATCH[2]}" -lt "${min_kernel[1]}" ]; }; then
  cannot "kernel $release is older than ${min_kernel[0]}.${min_kernel[1]}, which has no binfmt_misc of its own per user namespace"
fi
case $cache in
  *[:\ ]*) cannot "the cache folder $cache has a blank or a colon, which binfmt_misc and LD_PRELOAD cannot take (set KV_I386_CACHE)" ;;
esac
mkdir -p "$cache" || cannot "cannot create the cache folder $cache"

# One set-up at a time: test runs of two work trees share the cache.
exec 9>"$cache/.lock"
flock 9

# --- qemu-i386 from bookworm-backports -----------------------------------
qemu=$cache/qemu-i386
fetch_qemu() {
  local apt=$cache/apt
  local log=$cache/fetch.log
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  printf 'deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s %s main\n' "$mirror" "$suite" \
    >"$apt/sources.list"
  # Everything apt reads or writes for this lives under $apt; only the
  # machine's package status and keyring are read.
  local options=(
    -o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
    -o APT::Architectures=amd64 -o APT::Architecture=amd64
    -o APT::Sandbox::User=root -o Acquire::Retries=2 -o Acquire::http::Timeout=30
  )
  echo "with_i386: fetching qemu-user from $suite (once; kept in $cache)" >&2
  if ! timeout 300 apt-get "${options[@]}" update >"$log" 2>&1 || grep -qE '^(E:|W: Failed to fetch)' "$log"; then
    cannot "the qemu-user package from $suite is not reachable ($(grep -E '^(E|W):' "$log" | head -n1 | tr -s ' ' | cut -c1-200))"
  fi
  local version
  version=$(apt-cache "${options[@]}" policy qemu-user 2>/dev/null | sed -n 's/^ *Candidate: //p')
  case $version in
    '' | '(none)') cannot "$suite has no qemu-user package" ;;
    # 7.2, the release's own, cannot reserve Wine's memory and corrupts
    # reads of another process's memory.
    1:[1-9][0-9].* | [1-9][0-9].*) ;;
    *) cannot "$suite offers qemu-user $version; version 10 or later is needed" ;;
  esac
  local work
  work=$(mktemp -d "$cache/fetch.XXXXXX")
  if ! (cd "$work" && timeout 600 apt-get "${options[@]}" download "qemu-user=$version") >>"$log" 2>&1; then
    rm -rf "$work"
    cannot "qemu-user $version could not be downloaded from $suite ($(grep -E '^(E|W):' "$log" | tail -n1 | tr -s ' ' | cut -c1-200))"
  fi
  if ! dpkg-deb -x "$work"/qemu-user_*.deb "$work/root" >>"$log" 2>&1 || [ ! -x "$work/root/usr/bin/qemu-i386" ]; then
    rm -rf "$work"
    cannot "the qemu-user package could not be unpacked (see $log)"
  fi
  # The package holds emulators for every architecture; one is needed.
  mv "$work/root/usr/bin/qemu-i386" "$qemu.new"
  rm -rf "$work" "$apt"
  mv "$qemu.new" "$qemu"
}
# Only a release from 10 on will do (see fetch_qemu); an older one is replaced.
qemu_version() { "$qemu" --version 2>/dev/null | sed -n '1s/^qemu-i386 version \([1-9][0-9][^ ]*\).*/\1/p'; }
[ -n "$(qemu_version)" ] || fetch_qemu
qemu_release=$(qemu_version)
[ -n "$qemu_release" ] || cannot "$qemu does not run"

# --- The trap-number preload library --------------------------------------
# Named after its source's hash, so a changed source is built anew and work
# trees with different sources share the cache without stepping on each other.
hash=$(sha256sum "$preload_source" | cut -c1-16)
preload_dir=$cache/preload-$hash
preload_name=libkv_trapno.so
if [ ! -f "$preload_dir/lib/i386-linux-gnu/$preload_name" ] || [ ! -f "$preload_dir/lib/x86_64-linux-gnu/$preload_name" ]; then
  work=$(mktemp -d "$cache/preload.XXXXXX")
  mkdir -p "$work/lib/i386-linux-gnu" "$work/lib/x86_64-linux-gnu"
  flags=(-O2 -fPIC -shared -nostdlib -ffreestanding -fno-stack-protector -Wall -Wextra)
  if ! gcc -m32 "${flags[@]}" -o "$work/lib/i386-linux-gnu/$preload_name" "$preload_source" \
      /lib/i386-linux-gnu/libc.so.6 >"$work/build.log" 2>&1 ||
    ! gcc "${flags[@]}" -o "$work/lib/x86_64-linux-gnu/$preload_name" "$preload_source" >>"$work/build.log" 2>&1; then
    reason=$(grep -m1 -E 'error|cannot|not found' "$work/build.log" | cut -c1-160 || true)
    rm -rf "$work"
    cannot "the trap-number preload library did not build with gcc -m32 (${reason:-see gcc})"
  fi
  rm -f "$work/build.log"
  chmod 755 "$work"
  rm -rf "$preload_dir"
  mv "$work" "$preload_dir"
fi
flock -u 9
exec 9>&-

# --- The namespace --------------------------------------------------------
# Inside: a binfmt_misc of our own with i386 ELF programs (executables and
# shared-object executables alike) going to qemu-i386. Flag F opens the
# emulator now, so it need not be reachable by path later. The magic and
# mask are those of an i386 ELF header: class 32-bit, little-endian,
# version 1, type EXEC or DYN, machine 3.
# shellcheck disable=SC2016  # expanded by the inner shell
inner='
if ! mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc ||
  ! printf "%s" ":kolvareno-i386:M::\\x7fELF\\x01\\x01\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x02\\x00\\x03\\x00:\\xff\\xff\\xff\\xff\\xff\\xfe\\xfe\\x00\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xfe\\xff\\xff\\xff:$KV_QEMU:F" \
    >/proc/sys/fs/binfmt_misc/register; then
  echo "with_i386: 32-bit programs cannot run here: no binfmt_misc of our own in the namespace" >&2
  exit 125
fi
unset KV_QEMU
"$@"
status=$?
exit $status
'
# QEMU_GUEST_BASE=0 puts guest addresses where they are in the host; with any
# other base, one process reading another one's memory (message-box texts,
# DDE) reads the wrong bytes. The preload goes by $LIB to the i386 library in
# emulated programs and to its empty twin in native ones.
run_inside() {
  KV_I386_EMULATED=1 KV_QEMU=$qemu QEMU_GUEST_BASE=0 LD_PRELOAD="$preload_dir/\$LIB/$preload_name" \
    unshare --user --map-root-user --mount --pid --fork --kill-child --mount-proc \
    bash -c "$inner" with_i386 "$@"
}

if [ "$check" -eq 1 ]; then
  if ! out=$(run_inside "$wine32" --version 2>&1); then
    cannot "the 32-bit Wine loader did not start under qemu-i386 $qemu_release ($(head -n1 <<<"$out" | cut -c1-160))"
  fi
  echo "emulated by qemu-i386 $qemu_release"
  exit 0
fi
run_inside "$@"
