#!/usr/bin/env bash
# Writes one line "SHA256  WHAT" for each output of the GEDCOM readers on a
# set of inputs: the database files, map and report of kinreach-import, and
# kinreach-count's and kinreach-find's text, csv and json on the .ged
# itself. Two builds that read GEDCOM alike give the same lines:
#
#   scripts/gedcom-digests.sh build > before.txt
#   ... change the reader, rebuild ...
#   scripts/gedcom-digests.sh build | diff before.txt - && echo same
#
# The inputs: generated files of 30 000 individuals with and without long
# notes and one of 40 000 (beyond a database, read as a tree), the .ged
# fixtures under tests/, one small file in each character set and line
# form the reader knows, and any further .ged files named after the build.
set -euo pipefail

build=$(cd "${1:?usage: gedcom-digests.sh BUILD [FILE.ged...]}" && pwd)
shift
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
inputs="$work/in"
mkdir -p "$inputs"

python3 "$here/scripts/generate-gedcom.py" 30000 > "$inputs/people30k.ged"
python3 "$here/scripts/generate-gedcom.py" --notes 30000 > "$inputs/notes30k.ged"
python3 "$here/scripts/generate-gedcom.py" 40000 > "$inputs/tree40k.ged"
for fixture in "$here"/tests/*/data/*.ged; do cp "$fixture" "$inputs/fixture-$(basename "$fixture")"; done
for extra in "$@"; do cp "$extra" "$inputs/extra-$(basename "$extra")"; done

# One family in the character set `$1`, José Müller born in Peña: the three
# letters given as bytes of that set.
one_family() {
  printf '0 HEAD\n1 CHAR %s\n0 @I1@ INDI\n1 NAME Jos%b /M%bller/\n1 SEX M\n1 BIRT\n2 DATE 3 MAR 1850\n2 PLAC Pe%ba\n1 FAMC @F1@\n' \
    "$1" "$2" "$3" "$4"
  printf '1 NOTE first line\n2 CONT second\n2 CONC  joined\n0 @I2@ INDI\n1 NAME Ann /M%bller/\n1 SEX F\n' "$3"
  printf '0 @F1@ FAM\n1 WIFE @I2@\n1 CHIL @I1@\n0 TRLR\n'
}
one_family UTF-8 '\xC3\xA9' '\xC3\xBC' '\xC3\xB1' > "$inputs/set-utf8.ged"
one_family ANSI '\xE9' '\xFC' '\xF1' > "$inputs/set-ansi.ged"
one_family IBMPC '\x82' '\x81' '\xA4' > "$inputs/set-ibmpc.ged"
one_family ANSEL '\xE2e' '\xE8u' '\xE4n' > "$inputs/set-ansel.ged"
one_family CP850 '\x82' '\x81' '\xA4' > "$inputs/set-cp850.ged"
one_family MACINTOSH '\x8E' '\x9F' '\x96' > "$inputs/set-mac.ged"
one_family ASCII '\xE9' '\xFC' '\xF1' > "$inputs/set-ascii.ged"
one_family HEBREW '\xC3\xA9' '\xC3\xBC' '\xC3\xB1' > "$inputs/set-unknown-utf8.ged"
one_family HEBREW '\xE9' '\xFC' '\xF1' > "$inputs/set-unknown-1252.ged"
{ printf '\xEF\xBB\xBF'; one_family ANSEL '\xC3\xA9' '\xC3\xBC' '\xC3\xB1'; } > "$inputs/set-bom.ged"
one_family UNICODE 'é' 'ü' 'ñ' | iconv -f UTF-8 -t UTF-16 > "$inputs/set-utf16.ged"
one_family UNICODE 'é' 'ü' 'ñ' | iconv -f UTF-8 -t UTF-16BE | { printf '\xFE\xFF'; cat; } > "$inputs/set-utf16be.ged"
one_family UTF-8 'é' 'ü' 'ñ' | sed 's/$/\r/' > "$inputs/form-crlf.ged"
one_family UTF-8 'é' 'ü' 'ñ' | tr '\n' '\r' > "$inputs/form-cr.ged"
{ one_family UTF-8 'é' 'ü' 'ñ'; printf '\x1A'; } > "$inputs/form-dos-end.ged"
one_family UTF-8 'é' 'ü' 'ñ' | sed 's/^\([0-9]\) /  \1   /; s/ INDI$/ indi/; s/SEX/Sex/' > "$inputs/form-blanks-case.ged"
one_family UTF-8 'é' 'ü' 'ñ' | sed '2a1 GEDC\n2 VERS 7.0' > "$inputs/form-seven.ged"
one_family UTF-8 'é' 'ü' 'ñ' | sed '$d; $d' > "$inputs/form-no-trailer.ged"
printf '0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME A /B/\n3 DATE 1 JAN 1900\n' > "$inputs/bad-level.ged"
printf 'HEAD\n0 @I1@ INDI\n' > "$inputs/bad-head.ged"

# Runs a program, its standard output and error and status digested.
digest() {
  local name=$1
  shift
  local status=0
  (cd "$work" && "$@" > "$work/out" 2> "$work/err") || status=$?
  printf '%s  %s stdout\n' "$(sha256sum < "$work/out" | cut -d' ' -f1)" "$name"
  printf '%s  %s stderr status %s\n' "$(sha256sum < "$work/err" | cut -d' ' -f1)" "$name" "$status"
}

# Paths are given from $work, so that the messages naming them are the same
# from one run to the next.
for ged in "$inputs"/*.ged; do
  base=$(basename "$ged" .ged)
  ged="in/$base.ged"
  digest "$base import" "$build/kinreach-import" --verbose --map map "$ged" "db-$base"
  for file in "db-$base/INDIV2.DAT" "db-$base/MARR2.DAT" "db-$base/NAME2.DAT" map; do
    [ -e "$work/$file" ] && printf '%s  %s %s\n' "$(sha256sum < "$work/$file" | cut -d' ' -f1)" "$base" "${file#*/}"
  done
  rm -rf "${work:?}/db-$base" "$work/map"
  for format in text csv json; do
    lists=(--repeated 3 --ends 3)
    [ "$format" = csv ] && lists=()  # the csv format writes one table a run
    digest "$base count $format" "$build/kinreach-count" "$ged" 1 --format "$format" "${lists[@]}"
    digest "$base find $format" "$build/kinreach-find" "$ged" --given 'j*' --format "$format"
  done
done
