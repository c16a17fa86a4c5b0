#!/usr/bin/env bash
# The release: builds the shipped 32-bit kolvareno.exe in a build tree of its
# own, made afresh, and writes out/kolvareno-VERSION-win32.zip with the exe,
# its help text Kolvareno.txt and SHA256SUMS for both. The version is the
# CMake project's.
#
#   bash scripts/package.sh
#
# Installs what is missing first. Its last line is the zip's path. The tree
# is $KV_BUILD_DIR/package (default build/package); the same sources give
# the same exe in any tree, so the zip's exe is the one the tests ran.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$KV_ROOT"

bash scripts/setup.sh
tree=$KV_BUILD/package
rm -rf "$tree"
mkdir -p "$KV_BUILD" out
kv_build "$tree" Release mingw-i686.cmake release_zip >&2
zips=("$tree"/kolvareno-*-win32.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || { echo "package: the build wrote no release zip" >&2; exit 1; }
zip=out/$(basename "${zips[0]}")
cp "${zips[0]}" "$zip"
echo "$KV_ROOT/$zip"
