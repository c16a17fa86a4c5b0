#!/usr/bin/env bash
# Checks the release zip: it holds the program, its help text and their
# sums, nothing else; the sums match; and its exe is the tested one, byte
# for byte. A signed exe must carry a valid signature (trusted by the
# system's certificates, or by CA_FILE), and without its signature be the
# tested exe.
#
#   bash scripts/check_release_zip.sh ZIP TESTED_EXE SCRATCH_DIR [CA_FILE]
set -euo pipefail
zip=$1 tested=$2 unpacked=$3 ca=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip")
listing=$(cd "$unpacked" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
echo "$zip: $listing"
status=0
[ "$listing" = "Kolvareno.txt SHA256SUMS kolvareno.exe " ] || { echo "the release zip holds $listing"; status=1; }
(cd "$unpacked" && sha256sum --quiet -c SHA256SUMS) || { echo "its SHA256SUMS do not match its files"; status=1; }
bash "$here/check_signed.sh" "$unpacked/kolvareno.exe" "$tested" "$unpacked/unsigned.exe" "$ca" ||
  { echo "its kolvareno.exe is not the exe the Wine tests ran, or its signature does not verify"; status=1; }
exit "$status"
