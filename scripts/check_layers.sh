#!/usr/bin/env bash
# The layout check: every folder of src/ includes only its own headers and
# those of lower layers, and portable files never reach the platform.
#
#   bash scripts/check_layers.sh [ROOT]     ROOT: the tree to check (default: this one)
#
# The layers are read from ROOT/scripts/layers.txt: one line a layer,
# "NUMBER src/FOLDER/ rule", lowest first, "src/" for the files in src/
# itself; blank lines and lines starting with # are left out. A file in a
# sub-folder belongs to its top folder's layer. Folders of one layer do not
# include each other. A portable file (any source whose name does not end in
# _win32.h or _win32.cpp, under src/ or in the native tests) includes neither
# a Windows header nor a _win32 header.
# Prints "file:line: why" for each offence and exits 1 when there is any.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

table=scripts/layers.txt
[ -f "$table" ] || { echo "$table: no such file" >&2; exit 1; }
# "FOLDER NUMBER" for each layer, FOLDER as includes name it ("(entry)" for src/ itself).
layers=$(awk -v table="$table" '
    /^[ \t]*(#|$)/ { next }
    $1 !~ /^[0-9]+$/ || $2 !~ /^src\/([a-z_]+\/)?$/ {
      print table ":" FNR ": not a layer line \"NUMBER src/FOLDER/ rule\"" > "/dev/stderr"; bad = 1; next
    }
    { name = substr($2, 5); sub(/\/$/, "", name); print (name == "" ? "(entry)" : name), $1 }
    END { exit bad }
  ' "$table")
[ -n "$layers" ] || { echo "$table: no layers found" >&2; exit 1; }

mapfile -t files < <(find src tests/unit tests/fakes tests/fuzz -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
awk -v layers="$layers" '
    BEGIN {
      n = split(layers, rows, "\n")
      for (i = 1; i <= n; i++) { split(rows[i], f, " "); rank[f[1]] = f[2] }
      # The Windows SDK headers a portable file must not pull in.
      sdk = "^(windows|winuser|winbase|windef|commctrl|shellapi|shlobj|ddeml|objbase|ole2|mmsystem|winnt)\\.h$"
      bad = 0
    }
    # The top folder of a path below src/, whose layer its sub-folders share;
    # "" for a file in src/ itself.
    function folder(path,   parts) {
      if (split(path, parts, "/") == 1) return ""
      return parts[1]
    }
    FNR == 1 {
      file = FILENAME
      portable = file !~ /_win32\.(h|cpp)$/
      own = ""
      if (file ~ /^src\//) {
        rel = substr(file, 5)
        own = folder(rel)
        if (own == "") own = "(entry)"
        if (!(own in rank)) {
          print file ": " (own == "(entry)" ? "src/ itself" : "folder src/" own "/") " has no layer in scripts/layers.txt"; bad = 1
        }
      }
    }
    /^[ \t]*#[ \t]*include[ \t]*[<"]/ {
      line = $0
      sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
      quote = substr(line, 1, 1)
      header = substr(line, 2)
      sub(/[">].*$/, "", header)
      lower = tolower(header)
      if (portable && (lower ~ sdk || header ~ /_win32\.h$/)) {
        print file ":" FNR ": a portable file includes " header; bad = 1
      }
      if (quote != "\"" || own == "" || !(own in rank)) next
      target = folder(header)
      if (target == "") next
      if (!(target in rank)) { print file ":" FNR ": includes " header " from a folder with no layer"; bad = 1; next }
      if (rank[target] > rank[own] || (rank[target] == rank[own] && target != own)) {
        print file ":" FNR ": " own "/ (layer " rank[own] ") includes " header " (layer " rank[target] ")"; bad = 1
      }
    }
    END { exit bad }
  ' "${files[@]}"
