#!/usr/bin/env bash
# Checks that no source file includes a header from a folder above its own or
# beside it. Every #include "..." of the .cpp and .h files under the folders
# below is read, and every #include <...> that names a folder of the tree; one
# that reaches a folder its file may not include from is named with its file,
# line and header, and the check then fails.
#
# usage: check-layers.sh [SOURCE-DIR]      (default: the folder above tools/)
set -uo pipefail

# The layers, lowest first: a file may include from its own folder and from
# the folders before it here.
layers=(platform ui paf search driver)
# Folders beside the layers, each with every folder its files may include from.
declare -A beside=(
  [tools]="tools paf platform"
)

root=${1:-$(dirname "$0")/..}
cd "$root" || { echo "check-layers: no source folder $root" >&2; exit 2; }

declare -A may
below=""
for layer in "${layers[@]}"; do
  below="$below $layer"
  may[$layer]=$below
done
for folder in "${!beside[@]}"; do
  may[$folder]=${beside[$folder]}
done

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
for folder in "${layers[@]}" $(printf '%s\n' "${!beside[@]}" | sort); do
  if [ ! -d "$folder" ]; then
    echo "check-layers: no folder $folder/ in $(pwd)" >&2
    status=1
    continue
  fi
  while IFS= read -r -d '' file; do
    files=$((files + 1))
    # LINE:HEADER:QUOTED for each include; one in angle brackets counts only
    # when it names a folder of the tree.
    while IFS=: read -r line header quoted; do
      if [ "$quoted" = 0 ] && { [[ "$header" != */* ]] || [ ! -d "${header%%/*}" ]; }; then
        continue
      fi
      target=$(reached "$file" "$header" "$quoted")
      top=${target%%/*}
      allowed=0
      if [ "$top" != "$target" ]; then
        for from in ${may[$folder]}; do
          [ "$top" = "$from" ] && allowed=1
        done
      fi
      if [ $allowed = 0 ]; then
        [ "$target" = "$header" ] || header="$header ($target)"
        echo "$file:$line: includes $header, but $folder/ may include only from: ${may[$folder]# }"
        status=1
      fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$file" |
      sed -E -e 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1:\2:1/' \
             -e 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*<([^>]*)>.*/\1:\2:0/')
  done < <(find "$folder" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
done

if [ $status = 0 ]; then
  echo "check-layers: $files files, every include from a folder at or below its own"
fi
exit $status
