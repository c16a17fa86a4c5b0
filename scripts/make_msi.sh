#!/usr/bin/env bash
# Builds the installer kolvareno-VERSION.msi from installer/kolvareno.wxs
# with wixl, then adds to it what wixl cannot express, with msibuild:
#  - the settings of installer/settings.tsv: for each, a component that a
#    first installation installs when its property is given, and that
#    writes the key into Kolvareno.Ini beside the exe; an upgrade or a
#    repair writes none. Written as "create line": a key the file holds
#    already (a settings file left by an earlier installation or shipped
#    by hand) keeps its value. Nothing ever removes these keys, so
#    uninstalling leaves the settings file;
#  - the choice of scope: per machine unless MSIINSTALLPERUSER=1 asks for a
#    per-user installation (ALLUSERS=2), into %LOCALAPPDATA%\Programs;
#  - the folder of an installation, kept in the registry and found again by
#    a repair, an uninstallation or an upgrade, per user or per machine;
#  - the exe's version, and a rebuilt package of the same version replacing
#    the one installed.
#
#   bash scripts/make_msi.sh OUT.msi VERSION MAKER HELP_LINK EXE HELP_TEXT ICON
set -euo pipefail
[ $# -eq 7 ] || { echo "usage: $0 OUT.msi VERSION MAKER HELP_LINK EXE HELP_TEXT ICON" >&2; exit 2; }
out=$1 version=$2 maker=$3 help_link=$4 exe=$5 help_text=$6 icon=$7
here=$(cd "$(dirname "$0")" && pwd)
installer=$here/../installer
command -v wixl >/dev/null && command -v msibuild >/dev/null ||
  { echo "make_msi: wixl and msibuild are needed (Debian packages wixl and msitools; scripts/setup.sh)" >&2; exit 1; }

stage=$(mktemp -d "${TMPDIR:-/tmp}/kolvareno-msi.XXXXXX")
trap 'rm -rf "$stage"' EXIT
# wixl takes the files to pack by names relative to where it runs.
cp "$exe" "$stage/kolvareno.exe"
cp "$help_text" "$stage/Kolvareno.txt"
cp "$icon" "$stage/kolvareno.ico"
(cd "$stage" && wixl -a x86 -D "Version=$version" -D "Maker=$maker" -D "HelpLink=$help_link" \
  -o "$stage/package.msi" "$installer/kolvareno.wxs")

IFS=. read -r major minor patch _ <<<"$version"
upgrade_code=$(msiinfo export "$stage/package.msi" Property | sed -n 's/^UpgradeCode\t//p' | tr -d '\r' | tr a-f A-F)
queries=(
  # wixl marks a per-machine package with ALLUSERS=1, which MSIINSTALLPERUSER
  # cannot turn into a per-user installation.
  "DELETE FROM \`Property\` WHERE \`Property\` = 'ALLUSERS'"
  "INSERT INTO \`Property\` (\`Property\`, \`Value\`) VALUES ('ALLUSERS', '2')"
  # The same version included (512: the maximum is inclusive), as the
  # comment in the source says. The attributes are part of the row's key,
  # so the row is written anew.
  "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'WIX_UPGRADE_DETECTED'"
  "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`)
     VALUES ('$upgrade_code', '$version', 513, 'WIX_UPGRADE_DETECTED')"
  # The exe's own version, which wixl leaves out, so that the installer
  # treats it as the versioned file it is.
  "UPDATE \`File\` SET \`Version\` = '$major.$minor.$patch.0' WHERE \`File\` = 'kolvareno.exe'"
  "CREATE TABLE \`IniFile\` (\`IniFile\` CHAR(72) NOT NULL, \`FileName\` CHAR(255) NOT NULL LOCALIZABLE,
     \`DirProperty\` CHAR(72), \`Section\` CHAR(96) NOT NULL LOCALIZABLE, \`Key\` CHAR(128) NOT NULL LOCALIZABLE,
     \`Value\` CHAR(255) NOT NULL LOCALIZABLE, \`Action\` SHORT NOT NULL, \`Component_\` CHAR(72) NOT NULL
     PRIMARY KEY \`IniFile\`)"
  # Written after the files, where the installer writes its settings.
  "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('WriteIniValues', 5100)"
  # The folder the program is installed in, kept where the installation's
  # own registration is: the root -1 is HKCU for a per-user installation and
  # HKLM for a per-machine one (wixl knows no such root).
  "UPDATE \`Registry\` SET \`Root\` = -1 WHERE \`Registry\` = 'InstallDir'"
  # Found again, it is where a repair, an uninstallation or an upgrade works;
  # a folder given on the command line wins over it.
  "INSERT INTO \`CustomAction\` (\`Action\`, \`Type\`, \`Source\`, \`Target\`)
     VALUES ('InstalledDirMachine', 51, 'KV_INSTALLED_DIR', '[KV_INSTALLED_DIR_MACHINE]')"
  "INSERT INTO \`CustomAction\` (\`Action\`, \`Type\`, \`Source\`, \`Target\`)
     VALUES ('InstalledDir', 51, 'INSTALLDIR', '[KV_INSTALLED_DIR]')"
  # A per-user installation goes into the user's programs folder. Windows
  # points ProgramFilesFolder there itself when MSIINSTALLPERUSER=1 makes
  # the installation a per-user one; Wine does not, so the folder is named
  # here too, the same one. A folder given or found stays.
  "INSERT INTO \`CustomAction\` (\`Action\`, \`Type\`, \`Source\`, \`Target\`)
     VALUES ('PerUserFolder', 51, 'INSTALLDIR', '[LocalAppDataFolder]Programs\\Kolvareno\\')"
  "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Condition\`, \`Sequence\`)
     VALUES ('PerUserFolder', 'MSIINSTALLPERUSER=1 AND NOT INSTALLDIR', 62)"
  "INSERT INTO \`InstallUISequence\` (\`Action\`, \`Condition\`, \`Sequence\`)
     VALUES ('PerUserFolder', 'MSIINSTALLPERUSER=1 AND NOT INSTALLDIR', 62)"
)
# After AppSearch (50): the user's own installation first, where Windows
# keeps a per-user one apart from a per-machine one.
for table in InstallExecuteSequence InstallUISequence; do
  queries+=(
    "INSERT INTO \`$table\` (\`Action\`, \`Condition\`, \`Sequence\`)
       VALUES ('InstalledDirMachine', 'KV_INSTALLED_DIR_MACHINE AND NOT KV_INSTALLED_DIR', 60)"
    "INSERT INTO \`$table\` (\`Action\`, \`Condition\`, \`Sequence\`)
       VALUES ('InstalledDir', 'KV_INSTALLED_DIR AND NOT INSTALLDIR', 61)"
  )
done
secure=""
row=0 sequence=950
while IFS=$'\t' read -r property section key kind guid; do
  case $property in '' | '#'*) continue ;; esac
  row=$((row + 1))
  component=Setting$key
  value="[$property]"
  if [ "$kind" = onoff ]; then
    # Normalised before the components' conditions are weighed (CostFinalize).
    value="[KV_ONOFF_$property]"
    off="$property=\"0\""
    for word in off no false aus nein; do off+=" OR $property~=\"$word\""; done
    queries+=(
      "INSERT INTO \`CustomAction\` (\`Action\`, \`Type\`, \`Source\`, \`Target\`) VALUES ('On$property', 51, 'KV_ONOFF_$property', '1')"
      "INSERT INTO \`CustomAction\` (\`Action\`, \`Type\`, \`Source\`, \`Target\`) VALUES ('Off$property', 51, 'KV_ONOFF_$property', '0')"
      "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Condition\`, \`Sequence\`) VALUES ('On$property', '$property', $sequence)"
      "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Condition\`, \`Sequence\`) VALUES ('Off$property', '$off', $((sequence + 1)))"
    )
    sequence=$((sequence + 2))
  fi
  # The key path is the folder: the component owns nothing but its key.
  # Only a first installation writes it: an upgrade (an earlier version
  # found) and a repair (transitive, 64: the condition is weighed again,
  # and found false) leave the settings file as it is.
  queries+=(
    "INSERT INTO \`Component\` (\`Component\`, \`ComponentId\`, \`Directory_\`, \`Attributes\`, \`Condition\`)
       VALUES ('$component', '{${guid^^}}', 'INSTALLDIR', 64, '$property AND NOT Installed AND NOT WIX_UPGRADE_DETECTED')"
    "INSERT INTO \`FeatureComponents\` (\`Feature_\`, \`Component_\`) VALUES ('Kolvareno', '$component')"
    "INSERT INTO \`IniFile\` (\`IniFile\`, \`FileName\`, \`DirProperty\`, \`Section\`, \`Key\`, \`Value\`, \`Action\`, \`Component_\`)
       VALUES ('$(printf 'Setting%02d' "$row")', 'KOLVAR~1.INI|Kolvareno.Ini', 'INSTALLDIR', '$section', '$key', '$value', 1, '$component')"
  )
  secure+=";$property"
done <"$installer/settings.tsv"
# Public properties that reach the installation's server side also where
# the installer restricts them (a managed or elevated installation).
queries+=(
  "DELETE FROM \`Property\` WHERE \`Property\` = 'SecureCustomProperties'"
  "INSERT INTO \`Property\` (\`Property\`, \`Value\`)
     VALUES ('SecureCustomProperties', 'WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED;MSIINSTALLPERUSER$secure')"
)

# msibuild takes one query a call.
for query in "${queries[@]}"; do
  msibuild "$stage/package.msi" -q "$query" || { echo "make_msi: msibuild failed on: $query" >&2; exit 1; }
done
mv "$stage/package.msi" "$out"
