#!/usr/bin/env bash
# Installs what building and testing Kolvareno needs, on Debian 12 or alike.
# Quick when everything is there already; otherwise one apt-get update and
# one install. Needs root (or sudo).
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-dev
  libgtest-dev libgmock-dev googletest
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  wine wine64 wine32:i386
  # The 32-bit Wine run on machines that cannot execute 32-bit code: the
  # trap-number preload (scripts/with_i386.sh) is built with gcc -m32
  # against the i386 C library itself, so no 32-bit development package.
  gcc libc6:i386
  xvfb x11-apps imagemagick
  # The release: the installer (wixl, and msibuild and msiinfo of msitools
  # for what wixl cannot write), its signing and the throwaway certificate
  # its test signs with.
  wixl msitools osslsigncode openssl
)

installed() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true)" = "installed" ]
}

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# wine32 comes from the i386 architecture; it installs even where this
# machine cannot run 32-bit code (the tests then use the 64-bit build).
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
