#!/usr/bin/env bash
# The signed release: scripts/package.sh with the exe and the MSI signed
# (Authenticode, osslsigncode) before the checksums are taken.
#
#   bash scripts/sign.sh CERT.pfx [PASSWORD-FILE] [TIMESTAMP-URL]
#
# CERT.pfx holds the code-signing certificate and its key (PKCS#12);
# PASSWORD-FILE the password on its first line, if it has one; TIMESTAMP-URL
# an RFC 3161 timestamp server (the certificate's issuer names one), which
# keeps the signatures valid after the certificate has expired. Without a
# certificate, scripts/package.sh builds the release unsigned.
set -euo pipefail
[ $# -ge 1 ] && [ $# -le 3 ] || { echo "usage: $0 CERT.pfx [PASSWORD-FILE] [TIMESTAMP-URL]" >&2; exit 2; }
[ -r "$1" ] || { echo "sign: cannot read the certificate $1" >&2; exit 1; }
exec bash "$(dirname "$0")/package.sh" "$@"
