#!/usr/bin/env bash
# Packs the three files of a database folder into one input of the database
# fuzzer: the lengths of INDIV2.DAT and MARR2.DAT in 16 bits, low byte
# first, then INDIV2.DAT, MARR2.DAT and NAME2.DAT.
#   fuzz/pack-database-seed.sh FOLDER OUTPUT
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 FOLDER OUTPUT" >&2; exit 2; }
folder=$1
length16() {  # file: its length as two bytes, low byte first
  local n
  n=$(stat -c %s "$1")
  [ "$n" -le 65535 ] || { echo "$1 is too long" >&2; exit 1; }
  printf "\\x$(printf %02x $((n & 255)))\\x$(printf %02x $((n >> 8)))"
}
{
  length16 "$folder/INDIV2.DAT"
  length16 "$folder/MARR2.DAT"
  cat "$folder/INDIV2.DAT" "$folder/MARR2.DAT" "$folder/NAME2.DAT"
} >"$2"
