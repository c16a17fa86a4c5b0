#!/usr/bin/env bash
# Checks the installer kolvareno-VERSION.msi of a build tree, one case a run,
# each under Wine's msiexec in a Wine prefix of its own (but "tables"):
#
#   tables   its settings are the program's own (src/config/settings_table.cpp),
#            key for key, and it carries the version, the maker and nothing
#            else (no shortcut, no service)
#   machine  a silent per-machine installation with settings given: the
#            files in Program Files (x86)\Kolvareno, the settings file with
#            the given values and only those, Add/Remove Programs, a whole job
#            run from the installed exe; then its removal, which leaves the
#            settings file the user changed
#   user     a per-user installation (MSIINSTALLPERUSER=1) in
#            %LOCALAPPDATA%\Programs\Kolvareno, a repair there that keeps the
#            changed settings file, and its removal
#   upgrade  an older package (built here) replaced in place by this one,
#            which keeps the changed settings file; no way back to the older
#   signed   the release signed with a certificate made here: the signatures
#            of the exe and the MSI verify, the sums are over the signed
#            files, and the signed exe, installed from the signed MSI, runs
#            a job
#
#   bash scripts/with_i386.sh bash scripts/check_installer.sh CASE TREE SCRATCH_DIR
set -euo pipefail
case=$1 tree=$(cd "$2" && pwd) scratch=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$tree/release.env"
msi=$tree/kolvareno-$KV_VERSION.msi
[ -f "$msi" ] || { echo "no installer at $msi (cmake --build $tree --target release_msi)"; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)

status=0
fail() { echo "FAIL: $*"; status=1; }
pass() { echo "ok: $*"; }
# check DESCRIPTION COMMAND...: the command must succeed.
check() {
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
# ini_text VAR LINE...: VAR becomes the exact bytes of a settings file with
# those lines, CR LF after each (kept whole, which $(...) would not: it
# drops the last line's end).
# shellcheck disable=SC2034  # VAR is set through the name reference
ini_text() { local -n into=$1; shift; printf -v into '%s\r\n' "$@"; }
expected='' changed='' settings='' old_settings=
# quiet COMMAND...: its output only when it fails.
quiet() {
  local output
  output=$("$@" 2>&1) && return 0
  printf '%s\n' "$output" | sed 's/^/  /' | tail -n 20
  return 1
}
same_text() { cmp -s <(printf '%s' "$2") "$1"; }
show_if_differs() {
  same_text "$1" "$2" && return 0
  echo "  $1 holds:"; sed 's/\r$//; s/^/    /' "$1" 2>/dev/null || echo "    (nothing: it does not exist)"
  echo "  expected:"; printf '%s' "$2" | sed 's/\r$//; s/^/    /'
  return 1
}
property_of() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }

# --- tables: no Wine ------------------------------------------------------
if [ "$case" = tables ]; then
  # The program's keys, in its order: section, key and kind.
  program=$(sed -n 's/^ *\(Text\|OnOff\|Interval\)Key("\([^"]*\)", "\([^"]*\)".*/\2 \3 \1/p' \
    "$here/../src/config/settings_table.cpp")
  installer=$(grep -v '^#' "$here/../installer/settings.tsv" | awk -F'\t' 'NF {
    kind = $4 == "onoff" ? "OnOff" : $4 == "number" ? "Interval" : "Text"; print $2, $3, kind }')
  check "the installer's settings are the program's, in its order" [ "$program" = "$installer" ]
  [ "$program" = "$installer" ] || diff <(echo "$program") <(echo "$installer") || true
  [ "$(wc -l <<<"$program")" -eq 12 ] || fail "the program's settings table was not read (got $(wc -l <<<"$program") keys)"
  properties=$(grep -v '^#' "$here/../installer/settings.tsv" | awk -F'\t' 'NF { print $1 }' | tr '\n' ' ')
  check "each setting's property is its key in capitals" \
    [ "$properties" = "$(awk '{ print toupper($2) }' <<<"$program" | tr '\n' ' ')" ]
  written=$(msiinfo export "$msi" IniFile | tr -d '\r' | awk -F'\t' 'NR > 3 { print $4, $5, $6, $7 }')
  expected=$(grep -v '^#' "$here/../installer/settings.tsv" | awk -F'\t' 'NF {
    print $2, $3, ($4 == "onoff" ? "[KV_ONOFF_" $1 "]" : "[" $1 "]"), 1 }')
  check "the package writes each of them into its section as a line of its own" [ "$written" = "$expected" ]
  for file in $(msiinfo export "$msi" IniFile | tr -d '\r' | awk -F'\t' 'NR > 3 { print $2 "@" $3 }' | sort -u); do
    [ "$file" = 'KOLVAR~1.INI|Kolvareno.Ini@INSTALLDIR' ] || fail "a setting goes into $file"
  done
  check "version $KV_VERSION" [ "$(property_of "$msi" ProductVersion)" = "$KV_VERSION" ]
  check "publisher $KV_MAKER" [ "$(property_of "$msi" Manufacturer)" = "$KV_MAKER" ]
  check "help link $KV_HELP_LINK" [ "$(property_of "$msi" ARPHELPLINK)" = "$KV_HELP_LINK" ]
  check "per machine unless asked otherwise" [ "$(property_of "$msi" ALLUSERS)" = 2 ]
  check "a 32-bit package" [ "$(msiinfo suminfo "$msi" | sed -n 's/^Template: \([^;]*\);.*/\1/p')" = Intel ]
  for table in Shortcut ServiceInstall ServiceControl; do
    rows=$(msiinfo export "$msi" "$table" | tail -n +4 | grep -c . || true)
    check "no $table" [ "$rows" -eq 0 ]
  done
  registry=$(msiinfo export "$msi" Registry | tail -n +4 | cut -f1 | tr '\n' ' ')
  check "no registry value but its own folder's" [ "$registry" = "InstallDir " ]
  exit "$status"
fi

# --- Wine ---------------------------------------------------------------
KV_WINE=wine
stretch=${KV_WAIT_STRETCH:-1}
[ "${KV_I386_EMULATED:-0}" != 1 ] || stretch=${KV_WAIT_STRETCH:-3}
[ -f "$tree/wine-template/.made" ] || kv_wine_template "$tree/wine-template"
KV_PREFIX=$scratch/prefix
kv_prefix_from "$tree/wine-template" "$KV_PREFIX"
export WINEPREFIX=$KV_PREFIX
# An X server of its own: the program's windows, and nobody else's display.
unset DISPLAY
trap 'kv_stop_wine' EXIT
trap 'exit 130' INT TERM
kv_start_display
win() { /usr/lib/wine/wine64 winepath -w "$1" 2>/dev/null | tr -d '\r'; }
machine_dir="$WINEPREFIX/drive_c/Program Files (x86)/Kolvareno"
user_dir() { local d; for d in "$WINEPREFIX"/drive_c/users/*/AppData/Local/Programs/Kolvareno; do echo "$d"; done; }

# msiexec LOGNAME ARG...: a silent run with its log in the scratch folder;
# its exit status is msiexec's.
msiexec() {
  local log=$1
  shift
  local code=0
  "$KV_WINE" msiexec "$@" /qn /l*v "$(win "$scratch/$log.log")" >/dev/null 2>&1 || code=$?
  return "$code"
}
# What Add/Remove Programs shows of a product: "Name: value" lines.
arp_entry() {
  "$KV_WINE" reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1" 2>/dev/null | tr -d '\r' |
    awk '$2 ~ /^REG_/ { name = $1; $1 = ""; $2 = ""; sub(/^  /, ""); print name ": " $0 }'
}
folder_listing() { (cd "$1" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' '); }

# A job as the ERP starts one: the scripted editor and the fake runner, named
# in the settings file the installer wrote; the program gets only the file
# and the FOPs. job_setup prepares it (and sets job_editor, job_runner);
# job_run EXE runs it to its end.
job=$scratch/job
job_setup() {
  mkdir -p "$job"
  cp "$tree/scripted_editor.exe" "$job/"
  cp "$tree/fake_runner.exe" "$job/rungui.exe"
  # Long enough on screen to count as an editor the user works in.
  printf 'sleep 1000\nsave Edited in the installed program\nsleep 3000\n' >"$job/scripted_editor.script"
  printf 'Text from the ERP\r\n' >"$job/auftrag.txt"
  printf '/copy:%s\r\n/store:%s\r\n/log:%s\r\n' "$(win "$job/auftrag.txt")" "$(win "$job/erp-store.txt")" \
    "$(win "$job/erp-calls.txt")" >"$job/rungui.cfg"
  job_editor=$(win "$job/scripted_editor.exe")
  job_runner=$(win "$job/rungui.exe")
}
job_run() {
  local exe=$1 code=0
  rm -f "$job/erp-store.txt" "$job/erp-calls.txt"
  timeout $((60 * stretch)) "$KV_WINE" "$exe" "/F:$(win "$job/auftrag.txt")" /A:XCPFOPX.TMP /S:XCPFOPS.TMP \
    >/dev/null 2>&1 || code=$?
  local fops
  fops=$(grep -o 'XCPFOP[XS]\.TMP' "$job/erp-calls.txt" 2>/dev/null | tr '\n' ' ' || true)
  if [ "$code" -eq 0 ] && [ "$fops" = "XCPFOPX.TMP XCPFOPS.TMP " ] &&
    [ "$(cat "$job/erp-store.txt" 2>/dev/null)" = "Edited in the installed program" ]; then
    pass "a whole job ran from $exe: the save written back, the final FOP, the end"
  else
    fail "the job from $exe: exit status $code, FOPs run: ${fops:-none}, the ERP got: $(cat "$job/erp-store.txt" 2>/dev/null || echo nothing)"
  fi
}
product_code=$(property_of "$msi" ProductCode)

case $case in
machine)
  job_setup
  touch "$scratch/before"
  check "installs per machine, silently, with settings" \
    msiexec install /i "$(win "$msi")" "EDIT=$job_editor" "RUNGUI=$job_runner" AUTOEXIT=1 SAVEEXIT=Ja \
      MINIMIZED=off INTERVALL=250 DDEMODE=kein
  check "the program and its help text in Program Files (x86)\\Kolvareno, with the settings file" \
    [ "$(folder_listing "$machine_dir")" = "Kolvareno.Ini Kolvareno.txt kolvareno.exe " ]
  check "the tested exe" cmp "$machine_dir/kolvareno.exe" "$KV_EXE"
  check "the help text" cmp "$machine_dir/Kolvareno.txt" "$KV_HELP_TEXT"
  # On/off as the program writes it, and the keys in the program's order.
  ini_text expected '[Kolvareno]' "Edit=$job_editor" AutoExit=1 SaveExit=1 Intervall=250 Minimized=0 \
    '[Abas]' "RunGui=$job_runner" DDEMode=kein
  check "the settings file holds the given settings and only those" show_if_differs "$machine_dir/Kolvareno.Ini" "$expected"
  arp=$(arp_entry "$product_code")
  for line in "DisplayName: Kolvareno" "DisplayVersion: $KV_VERSION" "Publisher: $KV_MAKER" "HelpLink: $KV_HELP_LINK"; do
    check "Add/Remove Programs: $line" grep -qxF "$line" <<<"$arp"
  done
  check "its folder kept for a repair, an upgrade and the removal" \
    grep -q 'InstallDir.*REG_SZ.*C:\\Program Files (x86)\\Kolvareno\\' \
    <<<"$("$KV_WINE" reg query 'HKLM\Software\Kolvareno' 2>/dev/null | tr -d '\r')"
  shortcuts=$(find "$WINEPREFIX/drive_c" -iname '*.lnk' -newer "$scratch/before" | tr '\n' ' ')
  check "no shortcut" [ -z "$shortcuts" ]
  [ -z "$shortcuts" ] || echo "  $shortcuts"
  check "nothing in the per-user folder" [ -z "$(folder_listing "$(user_dir)")" ]

  job_run 'C:\Program Files (x86)\Kolvareno\kolvareno.exe'

  # The user (or the administrator) changes the settings file.
  ini_text changed '[Kolvareno]' "Edit=$job_editor" EdParam=-n AutoExit=0 '[Abas]' "RunGui=$job_runner"
  printf '%s' "$changed" >"$machine_dir/Kolvareno.Ini"
  check "uninstalls silently" msiexec uninstall /x "$(win "$msi")"
  check "the program and its help text are gone, the changed settings file is left" \
    [ "$(folder_listing "$machine_dir")" = "Kolvareno.Ini " ]
  check "the settings file as the user left it" same_text "$machine_dir/Kolvareno.Ini" "$changed"
  check "gone from Add/Remove Programs" [ -z "$(arp_entry "$product_code")" ]
  check "its registry value is gone" \
    bash -c '! "$1" reg query "HKLM\\Software\\Kolvareno" >/dev/null 2>&1' _ "$KV_WINE"
  ;;

user)
  check "installs per user, silently" msiexec install /i "$(win "$msi")" MSIINSTALLPERUSER=1 EDIT=notepad.exe EDPARAM=-n
  dir=$(user_dir)
  ini_text settings '[Kolvareno]' Edit=notepad.exe EdParam=-n
  check "into %LOCALAPPDATA%\\Programs\\Kolvareno" \
    [ "$(folder_listing "$dir")" = "Kolvareno.Ini Kolvareno.txt kolvareno.exe " ]
  check "nothing in Program Files" [ ! -e "$machine_dir" ]
  check "its settings file" show_if_differs "$dir/Kolvareno.Ini" "$settings"
  ini_text changed '[Kolvareno]' Edit=write.exe
  printf '%s' "$changed" >"$dir/Kolvareno.Ini"
  rm "$dir/Kolvareno.txt"
  # A repair, with a setting given again: the help text back, the settings
  # file as the user left it.
  check "repairs" msiexec repair /i "$(win "$msi")" REINSTALL=ALL REINSTALLMODE=amus EDIT=other.exe DDEMODE=kein
  check "the repair put back the help text where it belongs" cmp "$dir/Kolvareno.txt" "$KV_HELP_TEXT"
  check "the repair left the changed settings file alone" same_text "$dir/Kolvareno.Ini" "$changed"
  check "uninstalls silently" msiexec uninstall /x "$(win "$msi")"
  check "the program and its help text are gone, the changed settings file is left" \
    [ "$(folder_listing "$dir")" = "Kolvareno.Ini " ]
  check "the settings file as the user left it" same_text "$dir/Kolvareno.Ini" "$changed"
  ;;

upgrade)
  # An older version of the same product: the version before this one, with
  # a help text of its own to tell its files from the new ones.
  IFS=. read -r major minor patch <<<"$KV_VERSION"
  if [ "$patch" -gt 0 ]; then older=$major.$minor.$((patch - 1))
  elif [ "$minor" -gt 0 ]; then older=$major.$((minor - 1)).99
  else older=$((major - 1)).99.99; fi
  printf 'Kolvareno %s\r\n' "$older" >"$scratch/old-help.txt"
  old_msi=$scratch/kolvareno-$older.msi
  bash "$here/make_msi.sh" "$old_msi" "$older" "$KV_MAKER" "$KV_HELP_LINK" "$KV_EXE" "$scratch/old-help.txt" "$KV_ICON"
  old_code=$(property_of "$old_msi" ProductCode)
  ini_text old_settings '[Kolvareno]' Edit=old.exe
  check "installs $older" msiexec install-old /i "$(win "$old_msi")" EDIT=old.exe
  check "$older wrote its settings" show_if_differs "$machine_dir/Kolvareno.Ini" "$old_settings"
  ini_text changed '[Kolvareno]' Edit=mine.exe SaveExit=0
  printf '%s' "$changed" >"$machine_dir/Kolvareno.Ini"
  check "upgrades to $KV_VERSION, with settings given" msiexec upgrade /i "$(win "$msi")" EDIT=new.exe INTERVALL=300
  check "the new help text in place" cmp "$machine_dir/Kolvareno.txt" "$KV_HELP_TEXT"
  check "nothing but the program, its help text and the settings file" \
    [ "$(folder_listing "$machine_dir")" = "Kolvareno.Ini Kolvareno.txt kolvareno.exe " ]
  check "the changed settings file kept as it was" same_text "$machine_dir/Kolvareno.Ini" "$changed"
  check "$older is gone from Add/Remove Programs" [ -z "$(arp_entry "$old_code")" ]
  check "$KV_VERSION is there" grep -qxF "DisplayVersion: $KV_VERSION" <<<"$(arp_entry "$product_code")"
  code=0
  msiexec downgrade /i "$(win "$old_msi")" || code=$?
  check "$older does not go over $KV_VERSION (msiexec: $code)" [ "$code" -ne 0 ]
  check "the files stay" cmp "$machine_dir/Kolvareno.txt" "$KV_HELP_TEXT"
  ;;

signed)
  # A throwaway code-signing certificate with a password.
  keys=$scratch/keys
  mkdir -p "$keys"
  printf 'throwaway\n' >"$keys/password"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Kolvareno Test Signing" \
    -addext extendedKeyUsage=codeSigning -addext keyUsage=digitalSignature \
    -keyout "$keys/key.pem" -out "$keys/cert.pem" >/dev/null 2>&1
  openssl pkcs12 -export -inkey "$keys/key.pem" -in "$keys/cert.pem" -passout "file:$keys/password" \
    -out "$keys/cert.pfx"
  out=$scratch/out
  check "the signed release is made" bash "$here/release.sh" "$tree" "$out" "$keys/cert.pfx" "$keys/password"
  zip=$out/kolvareno-$KV_VERSION-win32.zip
  signed_msi=$out/kolvareno-$KV_VERSION.msi
  check "out/SHA256SUMS covers the zip and the MSI" \
    [ "$(cut -d' ' -f3 "$out/SHA256SUMS" | tr '\n' ' ')" = "$(basename "$zip") $(basename "$signed_msi") " ]
  check "and matches them" bash -c 'cd "$1" && sha256sum --quiet -c SHA256SUMS' _ "$out"
  # The zip's check: its own sums over the signed exe, whose signature
  # verifies and which without it is the tested exe.
  check "the zip's check passes with the signed exe" \
    bash "$here/check_release_zip.sh" "$zip" "$KV_EXE" "$scratch/zip" "$keys/cert.pem"
  check "the zip's exe is signed" quiet osslsigncode verify -in "$scratch/zip/kolvareno.exe" -CAfile "$keys/cert.pem"
  check "the MSI's signature verifies" quiet osslsigncode verify -in "$signed_msi" -CAfile "$keys/cert.pem"
  # The exe in the MSI is the signed one.
  mkdir -p "$scratch/msi"
  (cd "$scratch/msi" && msiextract "$signed_msi" >/dev/null)
  packed=$(find "$scratch/msi" -name kolvareno.exe | head -n1)
  check "the MSI carries the signed exe" cmp "$packed" "$scratch/zip/kolvareno.exe"
  # A signature over other bytes does not pass.
  cp "$scratch/zip/kolvareno.exe" "$scratch/tampered.exe"
  printf 'X' | dd of="$scratch/tampered.exe" bs=1 seek=1024 conv=notrunc status=none
  check "a changed signed exe fails the check" \
    bash -c '! bash "$1" "$2" "$3" "$4" "$5" >/dev/null' _ "$here/check_signed.sh" "$scratch/tampered.exe" "$KV_EXE" \
      "$scratch/tampered.unsigned" "$keys/cert.pem"
  job_setup
  check "the signed MSI installs silently" msiexec install /i "$(win "$signed_msi")" "EDIT=$job_editor" "RUNGUI=$job_runner"
  check "the installed exe is the signed one" cmp "$machine_dir/kolvareno.exe" "$scratch/zip/kolvareno.exe"
  job_run 'C:\Program Files (x86)\Kolvareno\kolvareno.exe'
  ;;

*)
  echo "usage: $0 tables|machine|user|upgrade|signed TREE SCRATCH_DIR" >&2
  exit 2
  ;;
esac
exit "$status"
