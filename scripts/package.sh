#!/usr/bin/env bash
# The release: builds the shipped 32-bit kolvareno.exe with the preset
# "win32" (build/win32, the tree whose exe the Wine tests run) and writes
# out/kolvareno-VERSION-win32.zip with the exe, its help text Kolvareno.txt
# and SHA256SUMS for both. The version is the CMake project's.
#
#   bash scripts/package.sh
#
# Installs what is missing first. Its last line is the zip's path.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$KV_ROOT"

bash scripts/setup.sh
mkdir -p out
{ cmake --preset win32 && cmake --build --preset win32 --target release_zip; } >&2
zips=(build/win32/kolvareno-*-win32.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || { echo "package: the build wrote no release zip" >&2; exit 1; }
zip=out/$(basename "${zips[0]}")
cp "${zips[0]}" "$zip"
echo "$KV_ROOT/$zip"
