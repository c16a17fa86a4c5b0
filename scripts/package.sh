#!/usr/bin/env bash
# The release: builds the shipped 32-bit kolvareno.exe with the preset
# "win32" (build/win32, the tree whose exe the Wine tests run) and writes
# into out/:
#   kolvareno-VERSION-win32.zip  the exe, its help text Kolvareno.txt and
#                                SHA256SUMS for both
#   kolvareno-VERSION.msi        the installer with both
#   SHA256SUMS                   the sums of the zip and the MSI
# The version is the CMake project's. With a certificate (scripts/sign.sh
# passes one) the exe and the MSI are signed first (scripts/release.sh).
# The release is checked as it is written (scripts/check_release_zip.sh,
# scripts/check_signed.sh); KV_SIGN_CA names the authority that signed the
# certificate, where the system's certificates do not hold it.
#
#   bash scripts/package.sh [CERT.pfx [PASSWORD-FILE [TIMESTAMP-URL]]]
#
# Installs what is missing first. Its last lines are the paths written.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$KV_ROOT"

bash scripts/setup.sh
{ cmake --preset win32 && cmake --build --preset win32 --target kolvareno; } >&2
bash scripts/release.sh build/win32 out "$@" >/dev/null
source build/win32/release.env
# The release as it will be shipped: the sums, the zip's contents, and each
# signature there is, against the system's certificates or the authority
# KV_SIGN_CA names (a company's own).
check=build/win32/package-check
(cd out && sha256sum --quiet -c SHA256SUMS) >&2
bash scripts/check_release_zip.sh "$KV_ROOT/out/kolvareno-$KV_VERSION-win32.zip" "$KV_EXE" "$check" "${KV_SIGN_CA:-}" >&2
bash scripts/check_signed.sh "out/kolvareno-$KV_VERSION.msi" - "$check/msi.signature" "${KV_SIGN_CA:-}" >&2
for name in "kolvareno-$KV_VERSION-win32.zip" "kolvareno-$KV_VERSION.msi" SHA256SUMS; do
  echo "$KV_ROOT/out/$name"
done
