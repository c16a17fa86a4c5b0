# Shared by the benchmarks that measure our Windows programs from outside,
# through /proc. Source after scripts/lib.sh, once kv_start_wine has run.

# Each Windows process is a Linux process; ours are the ones whose
# environment names this bench's prefix (others may run the program too).
ours() { { tr '\0' '\n' <"/proc/$1/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$KV_PREFIX"; }

# The Linux process of our Windows program NAME: the one whose command line
# starts with it, not one that merely names it (the program names its editor).
# An emulator and the Wine loader in front of it (a 32-bit build run under
# qemu) do not count.
own_program() {
  local name=$1 p first
  for p in $(pgrep -f "$name" || true); do
    first=$({ tr '\0' '\n' <"/proc/$p/cmdline" | awk '
      { word = $0; gsub(/"/, "", word); sub(/.*[\\\/]/, "", word) }
      word !~ /^(qemu-.*|wine(64)?(-preloader)?)$/ { print word; exit }'; } 2>/dev/null || true)
    if [ "${first,,}" = "${name,,}" ] && ours "$p"; then
      echo "$p"
      return 0
    fi
  done
}

# The prefix's Wine server.
own_server() {
  local p
  for p in $(pgrep '^wineserver' || true); do
    if ours "$p"; then
      echo "$p"
      return 0
    fi
  done
}
