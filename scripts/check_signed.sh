#!/usr/bin/env bash
# Checks a released file against the one it was made from: the same bytes;
# or, if it is signed (Authenticode), a signature that verifies (against the
# system's certificates, or CA_FILE) over the same bytes once it is taken
# off.
#
#   bash scripts/check_signed.sh RELEASED ORIGINAL SCRATCH_FILE [CA_FILE]
#
# ORIGINAL may be "-" for a file that has none to compare with (the MSI):
# then only a signature it carries is checked. Prints "signed" or
# "unsigned".
set -euo pipefail
released=$1 original=$2 scratch=$3 ca=${4:-}
if ! osslsigncode extract-signature -in "$released" -out "$scratch" >/dev/null 2>&1; then
  rm -f "$scratch"
  echo "$(basename "$released"): unsigned"
  [ "$original" = - ] || cmp "$released" "$original"
  exit
fi
rm -f "$scratch"
args=(verify -in "$released")
[ -z "$ca" ] || args+=(-CAfile "$ca")
if ! report=$(osslsigncode "${args[@]}" 2>&1); then
  echo "$released: its signature does not verify:"
  grep -E 'Signer|Subject|error|Error|Failed' <<<"$report" | sed 's/^/  /' | head -n 12
  exit 1
fi
echo "$(basename "$released"): signed, $(sed -n 's/^[[:space:]]*Subject: //p' <<<"$report" | head -n1)"
[ "$original" = - ] && exit 0
osslsigncode remove-signature -in "$released" -out "$scratch" >/dev/null
status=0
cmp "$scratch" "$original" || status=1
rm -f "$scratch"
exit "$status"
