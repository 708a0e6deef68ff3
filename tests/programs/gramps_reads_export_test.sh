#!/usr/bin/env bash
# Gramps reads the sample database as kinreach-export writes it: imported
# into a new family tree through Gramps' command line and exported again as
# Gramps' own CSV, it holds the sample's people and families, and its names,
# dates and places are those of the sample. Gramps works in a home of its
# own below the scratch folder and writes nothing anywhere else.
#
# usage: gramps_reads_export_test.sh KINREACH_EXPORT SAMPLE_FOLDER
set -uo pipefail

export_program=$1
sample=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# scripts/install-deps.sh installs Gramps, so a missing one is a failure.
for tool in gramps python3; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed; scripts/install-deps.sh installs it"
done

scratch=$(mktemp -d) || fail "no scratch folder"
trap 'rm -rf "$scratch"' EXIT

# A copy of the sample: the export locks the folder it reads, which the
# other tests running at once must find free.
cp -r "$sample" "$scratch/sample" || fail "cannot copy $sample"
"$export_program" -o "$scratch/sample.ged" "$scratch/sample" 2>"$scratch/export.err" || fail "kinreach-export failed: $(cat "$scratch/export.err")"

home=$scratch/home
mkdir -p "$home"
env -i PATH="$PATH" HOME="$home" GRAMPSHOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" LANG=C.UTF-8 LC_ALL=C.UTF-8 \
  gramps -y -C Sample -i "$scratch/sample.ged" -e "$scratch/sample.csv" >"$scratch/gramps.log" 2>&1 ||
  fail "gramps failed: $(tail -5 "$scratch/gramps.log")"
grep -q "GEDCOM import report: No errors detected" "$scratch/gramps.log" ||
  fail "gramps reported errors in the GEDCOM file: $(grep -A5 'import report' "$scratch/gramps.log")"
[ -s "$scratch/sample.csv" ] || fail "gramps wrote no CSV"

python3 - "$scratch/sample.csv" "$scratch/sample.ged" <<'PYTHON' || exit 1
import csv, sys

# Gramps' CSV: tables one after another, each a header row and its rows,
# with an empty row between them.
tables, rows = {}, None
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    for row in csv.reader(f):
        if not row or not any(row):
            rows = None
        elif rows is None:
            rows = tables.setdefault(row[0], [])
            header = row
        else:
            rows.append(dict(zip(header, row)))
ged = open(sys.argv[2], encoding="utf-8").read().splitlines()

failures = []
def expect(what, got, wanted):
    if got != wanted:
        failures.append(f"{what}: {got!r}, not {wanted!r}")

people = {p["Person"]: p for p in tables.get("Person", [])}
places = {p["Place"]: p["Title"] for p in tables.get("Place", [])}
families = {f["Marriage"]: f for f in tables.get("Marriage", [])}
children = tables.get("Family", [])
# The sample holds 38 RINs, one of them deleted, and 18 marriages.
expect("people", len(people), 38 - 1)
expect("families", len(families), 18)
expect("people in the GEDCOM file", sum(1 for l in ged if l.endswith(" INDI")), len(people))
expect("children", len(children), sum(1 for l in ged if l.startswith("1 FAMC ")))
expect("the deleted RIN 7", "[I0007]" in people, False)

def person(id, surname, given, gender, birth, birth_place, death="", death_place=""):
    p = people.get(id)
    if p is None:
        return failures.append(f"no person {id}")
    for column, wanted in (("Surname", surname), ("Given", given), ("Gender", gender), ("Birth date", birth),
                           ("Death date", death)):
        expect(f"{id} {column}", p[column], wanted)
    for column, wanted in (("Birth place", birth_place), ("Death place", death_place)):
        expect(f"{id} {column}", places.get(p[column], ""), wanted)

person("[I0001]", "Thornby", "Elin Renée", "female", "1991-09-03", "Little Marsham, Norfolk, England")
person("[I0004]", "Ashcombe", "Renée Claire", "female", "about 1964", "Ashcombe, Devon, England")
person("[I0010]", "Thornby", "Arthur", "male", "1899-08-16", "St Oswin's, Brackley-on-Wold, Yorkshire, England",
       "1968-03-03", "Brackley-on-Wold, Yorkshire, England")
person("[I0014]", "Lindqvist", "Sigrid", "female", "1915-01-22", "Ängsby, Östergötland, Sweden",
       "1990", "Åsele, Västerbotten, Sweden")
person("[I0020]", "Goodhew", "Mary", "female", "before 1802", "Kelderby, Yorkshire, England", "1871")
person("[I0023]", "Thornby", "John", "male", "1731/2-02-17 (Julian)", "Brackley-on-Wold, Yorkshire, England",
       "after 1790", "Brackley-on-Wold, Yorkshire, England")
person("[I0024]", "", "Sarah", "female", "about 1735", "")

expect("marriage 1", (families["[F0001]"]["Husband"], families["[F0001]"]["Wife"]), ("[I0003]", "[I0004]"))
expect("marriage 6, the mother alone", (families["[F0006]"]["Husband"], families["[F0006]"]["Wife"]), ("", "[I0014]"))
expect("the children of marriage 7", sorted(c["Child"] for c in children if c["Family"] == "[F0007]"),
       ["[I0010]", "[I0013]"])

if failures:
    print("FAIL: Gramps' reading of the export:", *failures, sep="\n  ", file=sys.stderr)
    sys.exit(1)
print(f"ok: Gramps reads {len(people)} people, {len(families)} families and {len(children)} children")
PYTHON
