#!/usr/bin/env bash
# Makes the release from a built Windows tree into OUT:
#   kolvareno-VERSION-win32.zip  the exe, its help text and their SHA256SUMS
#   kolvareno-VERSION.msi        the installer (scripts/make_msi.sh)
#   SHA256SUMS                   the sums of both
# With a certificate (PKCS#12) the exe is signed before it goes into the zip
# and the MSI, and the MSI is signed in turn (Authenticode, osslsigncode,
# SHA-256), so that every sum is taken over the signed files. The password,
# if the certificate has one, comes from a file; a timestamp server (RFC
# 3161) keeps the signatures valid after the certificate expires.
#
#   bash scripts/release.sh TREE OUT [CERT.pfx [PASSWORD-FILE [TIMESTAMP-URL]]]
#
# TREE is a build tree of the preset win32 with its exe built; it names its
# version, maker and files in TREE/release.env. Its last line is OUT.
set -euo pipefail
[ $# -ge 2 ] && [ $# -le 5 ] || { echo "usage: $0 TREE OUT [CERT.pfx [PASSWORD-FILE [TIMESTAMP-URL]]]" >&2; exit 2; }
tree=$1 out=$2 cert=${3:-} password_file=${4:-} timestamp_url=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$tree/release.env" ] || { echo "release: $tree is no configured Windows tree (no release.env)" >&2; exit 1; }
# shellcheck source=/dev/null
source "$tree/release.env"
[ -f "$KV_EXE" ] || { echo "release: $KV_EXE is not built" >&2; exit 1; }

sign() {
  local in=$1 signed=$2
  local args=(sign -pkcs12 "$cert" -h sha256 -n Kolvareno -i "$KV_HELP_LINK")
  [ -z "$password_file" ] || args+=(-readpass "$password_file")
  [ -z "$timestamp_url" ] || args+=(-ts "$timestamp_url")
  rm -f "$signed"
  osslsigncode "${args[@]}" -in "$in" -out "$signed" >/dev/null ||
    { echo "release: $in could not be signed with $cert" >&2; return 1; }
}
if [ -n "$cert" ]; then
  [ -r "$cert" ] || { echo "release: cannot read the certificate $cert" >&2; exit 1; }
  [ -z "$password_file" ] || [ -r "$password_file" ] || { echo "release: cannot read $password_file" >&2; exit 1; }
  command -v osslsigncode >/dev/null || { echo "release: osslsigncode is needed (scripts/setup.sh)" >&2; exit 1; }
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
stage=$(mktemp -d "$out/.release.XXXXXX")
trap 'rm -rf "$stage"' EXIT
exe=$stage/kolvareno.exe
if [ -n "$cert" ]; then sign "$KV_EXE" "$exe"; else cp "$KV_EXE" "$exe"; fi

zip=kolvareno-$KV_VERSION-win32.zip
msi=kolvareno-$KV_VERSION.msi
cmake -DEXE="$exe" -DHELP_TEXT="$KV_HELP_TEXT" -DSTAGE="$stage/zip" -DZIP="$stage/$zip" \
  -P "$here/../cmake/release_zip.cmake"
bash "$here/make_msi.sh" "$stage/unsigned.msi" "$KV_VERSION" "$KV_MAKER" "$KV_HELP_LINK" "$exe" "$KV_HELP_TEXT" "$KV_ICON"
if [ -n "$cert" ]; then sign "$stage/unsigned.msi" "$stage/$msi"; else mv "$stage/unsigned.msi" "$stage/$msi"; fi
(cd "$stage" && sha256sum "$zip" "$msi" >SHA256SUMS)
rm -f "$out/$zip" "$out/$msi" "$out/SHA256SUMS"
mv "$stage/$zip" "$stage/$msi" "$stage/SHA256SUMS" "$out/"
echo "$out"
