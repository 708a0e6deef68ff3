#!/usr/bin/env bash
# Checks the includes of the source tree against the table below. Every
# #include "..." of the .cpp and .h files in the folders of the table is
# read, and every #include <...> that names a folder of the tree; one that
# reaches a folder its file may not include from is named with its file,
# line and header, and the check fails. So does an include of the
# platform's terminal side from a folder that has no screen and no key, and
# a pair of modules (a .cpp and its .h count as one) of which each includes
# the other.
#
# usage: check-layers.sh [SOURCE-DIR]      (default: the folder above scripts/)
set -uo pipefail

# Each folder with the folders its files may include from, besides its own.
# A file belongs to the longest folder of the table that holds it.
declare -A may=(
  [platform]=""
  [ui]="platform"
  [paf]="platform"
  [ancestry]="paf platform"
  [search]="paf ui platform"
  [driver]="search ancestry gedcom paf ui platform"
  [dbwriter]="paf platform"
  [gedcom]="dbwriter paf platform"
  [programs/common]="gedcom dbwriter ancestry paf platform"
  [programs/count]="programs/common ancestry paf platform"
  [programs/find]="programs/common dbwriter paf platform"
  [programs/import]="programs/common gedcom dbwriter paf platform"
  [programs/export]="programs/common gedcom paf platform"
  [programs/mkdb]="programs/common dbwriter paf platform"
)

# The platform's terminal side: the keys, the mouse, the speaker, the
# printer, the screen and the backends behind them. The data layers and the
# command-line programs have no screen and no key, and include none of it.
terminal_side="platform/platform.h platform/backend.h platform/screen.h platform/key_codes.h
  platform/key_decoder.h platform/terminal_backend.h platform/terminal_layout.h platform/memory_backend.h
  platform/spooler_printer.h platform/window_rows.h"
declare -A denied=(
  [paf]=$terminal_side
  [ancestry]=$terminal_side
  [dbwriter]=$terminal_side
  [gedcom]=$terminal_side
  [programs/common]=$terminal_side
  [programs/count]=$terminal_side
  [programs/find]=$terminal_side
  [programs/import]=$terminal_side
  [programs/export]=$terminal_side
  [programs/mkdb]=$terminal_side
)

root=${1:-$(dirname "$0")/..}
cd "$root" || { echo "check-layers: no source folder $root" >&2; exit 2; }

# The folder of the table that holds PATH, the longest that does; empty when none.
folder_of() {
  local path=$1 best="" folder
  for folder in "${!may[@]}"; do
    if [[ "$path" == "$folder"/* ]] && [ ${#folder} -gt ${#best} ]; then best=$folder; fi
  done
  echo "$best"
}

# Prints the path, from the top of the tree, of the header that FILE's
# include of HEADER reaches, found as the compiler finds it: a quoted header
# beside its file first, then from the top of the tree (the one include
# directory of the build).
reached() {
  local file=$1 header=$2 quoted=$3 dir
  dir=$(dirname "$file")
  if [ "$quoted" = 1 ] && [ -e "$dir/$header" ]; then
    realpath -m -s --relative-to=. "$dir/$header"
  else
    realpath -m -s --relative-to=. "$header"
  fi
}

status=0
files=0
declare -A includes  # "module>module" for each include of one module by another
for folder in $(printf '%s\n' "${!may[@]}" | sort); do
  if [ ! -d "$folder" ]; then
    echo "check-layers: no folder $folder/ in $(pwd)" >&2
    status=1
    continue
  fi
  while IFS= read -r -d '' file; do
    [ "$(folder_of "$file")" = "$folder" ] || continue
    files=$((files + 1))
    # LINE:HEADER:QUOTED for each include; one in angle brackets counts only
    # when it names a folder of the tree.
    while IFS=: read -r line header quoted; do
      if [ "$quoted" = 0 ] && { [[ "$header" != */* ]] || [ ! -d "${header%%/*}" ]; }; then
        continue
      fi
      target=$(reached "$file" "$header" "$quoted")
      to=$(folder_of "$target")
      allowed=0
      for from in "$folder" ${may[$folder]}; do
        [ "$to" = "$from" ] && allowed=1
      done
      if [ $allowed = 0 ]; then
        [ "$target" = "$header" ] || header="$header ($target)"
        echo "$file:$line: includes $header, but $folder/ may include only from: $folder ${may[$folder]}"
        status=1
      elif [[ " $(echo ${denied[$folder]:-}) " == *" $target "* ]]; then
        echo "$file:$line: includes $target, the terminal side of the platform, which $folder/ may not include"
        status=1
      fi
      [ "${file%.*}" != "${target%.*}" ] && includes["${file%.*}>${target%.*}"]="$file:$line"
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$file" |
      sed -E -e 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1:\2:1/' \
             -e 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*<([^>]*)>.*/\1:\2:0/')
  done < <(find "$folder" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
done

# Two modules that include each other.
for pair in $(printf '%s\n' "${!includes[@]}" | sort); do
  a=${pair%>*} b=${pair#*>}
  if [[ "$a" < "$b" ]] && [ -n "${includes["$b>$a"]:-}" ]; then
    echo "${includes[$pair]}: $a and $b include each other (also ${includes["$b>$a"]})"
    status=1
  fi
done

if [ $status = 0 ]; then
  echo "check-layers: $files files, every include from a folder the table allows, no two modules including each other"
fi
exit $status
