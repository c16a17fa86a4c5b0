#!/usr/bin/env bash
# Checks the release zip: it holds the program, its help text and their
# sums, nothing else; the sums match; and its exe is the tested one, byte
# for byte.
#
#   bash scripts/check_release_zip.sh ZIP TESTED_EXE SCRATCH_DIR
set -euo pipefail
zip=$1 tested=$2 unpacked=$3
rm -rf "$unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip")
listing=$(cd "$unpacked" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
echo "$zip: $listing"
status=0
[ "$listing" = "Kolvareno.txt SHA256SUMS kolvareno.exe " ] || { echo "the release zip holds $listing"; status=1; }
(cd "$unpacked" && sha256sum --quiet -c SHA256SUMS) || { echo "its SHA256SUMS do not match its files"; status=1; }
cmp "$unpacked/kolvareno.exe" "$tested" || { echo "its kolvareno.exe is not the exe the Wine tests ran"; status=1; }
exit "$status"
