#!/usr/bin/env bash
# The layout check: every folder of src/ includes only its own headers and
# those of lower layers, and portable files never reach the platform.
#
#   bash scripts/check_layers.sh [ROOT]     ROOT: the tree to check (default: this one)
#
# The layers are read from the table at the top of the README's "Where
# things live": rows "| N | `src/FOLDER/` | rule |", lowest first. Folders of
# one layer do not include each other. A portable file (any source whose
# name does not end in _win32.h or _win32.cpp, under src/ or in the native
# tests) includes neither a Windows header nor a _win32 header.
# Prints "file:line: why" for each offence and exits 1 when there is any.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

layers=$(sed -nE 's/^\| *([0-9]+) *\| *`src\/([a-z_]*)\/?` *\|.*/\2 \1/p' README.md)
[ -n "$layers" ] || { echo "README.md: no layer table found" >&2; exit 1; }

mapfile -t files < <(find src tests/unit tests/fakes tests/fuzz -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
awk -v layers="$layers" '
    BEGIN {
      n = split(layers, rows, "\n")
      for (i = 1; i <= n; i++) { split(rows[i], f, " "); rank[f[1]] = f[2] }
      # The Windows SDK headers a portable file must not pull in.
      sdk = "^(windows|winuser|winbase|windef|commctrl|shellapi|shlobj|ddeml|objbase|ole2|mmsystem|winnt)\\.h$"
      bad = 0
    }
    # The folder of a path below src/, "" for a file in src/ itself.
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
        # The entry in src/ itself wires everything together: it stands above all.
        if (own == "") own = "(entry)"
        else if (!(own in rank)) { print file ": folder src/" own "/ has no layer in the README"; bad = 1 }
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
      if (quote != "\"" || own == "" || own == "(entry)") next
      target = folder(header)
      if (target == "" || !(own in rank)) next
      if (!(target in rank)) { print file ":" FNR ": includes " header " from a folder with no layer"; bad = 1; next }
      if (rank[target] > rank[own] || (rank[target] == rank[own] && target != own)) {
        print file ":" FNR ": " own "/ (layer " rank[own] ") includes " header " (layer " rank[target] ")"; bad = 1
      }
    }
    END { exit bad }
  ' "${files[@]}"
