#!/usr/bin/env bash
# The chart of kinreach-count over the sample database and over a deep
# pedigree that collapses (made here as GEDCOM): well-formed XML in the SVG
# namespace, version 1.1, one bar per generation whose three parts are the
# CSV's distinct, repeats and missing over twice the slots of the
# generation before, with those figures printed beside it; rendered by
# rsvg-convert to a PNG of the chart's size with drawn pixels. Under CI a
# missing tool fails the test.
#
# usage: count_chart_test.sh KINREACH_COUNT SAMPLE_FOLDER
set -uo pipefail

count=$1
sample=$2
skip_status=77

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in xmllint rsvg-convert python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    [ -n "${CI:-}" ] && fail "$tool is not installed (scripts/install-deps.sh installs it)"
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit $skip_status
  fi
done

scratch=$(mktemp -d) || fail "no scratch folder"
trap 'rm -rf "$scratch"' EXIT

# Checks the chart of the individual of RIN 1 in DATABASE, whose title
# holds TITLE, rendered at ZOOM (a tall chart small, for the pixels are
# counted here one by one).
check_chart() {
  local database=$1 title=$2 zoom=$3
  "$count" "$database" 1 --format csv --svg "$scratch/chart.svg" >"$scratch/figures.csv" || fail "kinreach-count failed"
  xmllint --noout "$scratch/chart.svg" || fail "the chart is not well-formed XML"

  svg_ns="http://www.w3.org/2000/svg"
  local root
  root=$(xmllint --xpath "concat(namespace-uri(/*), ' ', local-name(/*), ' ', /*/@version)" "$scratch/chart.svg")
  [ "$root" = "$svg_ns svg 1.1" ] || fail "root element: $root"

  # Each generation's rect widths against distinct, repeats and missing over
  # twice the slots of the generation before, to the chart's three decimals;
  # the figures printed beside the bar.
  python3 - "$scratch/chart.svg" "$scratch/figures.csv" "$title" <<'PY' || exit 1
import csv, sys
import xml.etree.ElementTree as ET
ns = "{http://www.w3.org/2000/svg}"
root = ET.parse(sys.argv[1]).getroot()
bars = {g.get("id"): g for g in root.iter(ns + "g") if g.get("class") == "generation"}
rows = list(csv.DictReader(open(sys.argv[2])))
if len(bars) != len(rows) or not rows:
    sys.exit(f"FAIL: {len(bars)} bars for {len(rows)} generations")
full, earlier_slots = None, 1
for row in rows:
    bar = bars.get(f"chart1-generation{row['generation']}")
    if bar is None:
        sys.exit(f"FAIL: no bar for generation {row['generation']}")
    widths = {r.get("class"): float(r.get("width")) for r in bar.iter(ns + "rect")}
    total = sum(widths.values())
    full = full or total
    if abs(total - full) > 0.01:
        sys.exit(f"FAIL: generation {row['generation']}: the bar is {total} wide, not {full}")
    offered = 2 * earlier_slots
    for part in ("distinct", "repeats", "missing"):
        expected = full * int(row[part]) / offered
        if abs(widths[part] - expected) > 0.002:
            sys.exit(f"FAIL: generation {row['generation']}: {part} is {widths[part]} wide, not {expected}")
    labels = [t.text for t in bar.iter(ns + "text")]
    figures = [f"Gen {row['generation']}", row["slots"], row["distinct"], row["repeats"], row["missing"], str(offered)]
    if labels[:2] + labels[3:] != figures or not labels[2].endswith("%"):
        sys.exit(f"FAIL: generation {row['generation']}: labels {labels}, not {figures}")
    earlier_slots = int(row["slots"])
title = " ".join(t.text for t in root.iter(ns + "text") if t.get("class") == "title")
if sys.argv[3] not in title:
    sys.exit(f"FAIL: title {title!r}")
print(f"ok: {len(rows)} bars follow the figures")
PY

  rsvg-convert -z "$zoom" -o "$scratch/chart.png" "$scratch/chart.svg" || fail "rsvg-convert failed"
  python3 - "$scratch/chart.svg" "$scratch/chart.png" "$zoom" <<'PY' || exit 1
import struct, sys, zlib
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
data = open(sys.argv[2], "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit("FAIL: not a PNG")
at, idat, header = 8, b"", None
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    body = data[at + 8:at + 8 + length]
    if kind == b"IHDR":
        header = struct.unpack(">IIBBBBB", body)
    elif kind == b"IDAT":
        idat += body
    at += 12 + length
width, height, depth, colour = header[:4]
zoom = float(sys.argv[3])
if abs(width - zoom * float(root.get("width"))) > 1 or abs(height - zoom * float(root.get("height"))) > 1:
    sys.exit(f"FAIL: PNG of {width} x {height}")
if depth != 8 or colour not in (2, 6):
    sys.exit(f"FAIL: PNG depth {depth}, colour type {colour}")
bpp = 3 if colour == 2 else 4  # RGB or RGBA
raw, stride = zlib.decompress(idat), width * bpp
pixels, previous, at = [], bytearray(stride), 0
for _ in range(height):
    kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
    at += 1 + stride
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b = previous[i]
        c = previous[i - bpp] if i >= bpp else 0
        if kind == 1: line[i] = (line[i] + a) & 255
        elif kind == 2: line[i] = (line[i] + b) & 255
        elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    pixels.append(line)
    previous = line
drawn = sum(1 for line in pixels for i in range(0, stride, bpp) if line[i:i + 3] != b"\xff\xff\xff")
coloured = sum(1 for line in pixels for i in range(0, stride, bpp) if abs(line[i] - line[i + 1]) > 60)
if drawn < width * height // 20 or coloured == 0:
    sys.exit(f"FAIL: {drawn} drawn and {coloured} coloured pixels of {width * height}")
print(f"ok: {width} x {height} PNG, {drawn} pixels drawn")
PY
}

check_chart "$sample" "Ancestry of Thornby, Elin Renée (RIN 1)" 1

# Forty generations of twelve a generation at most, six men and six women,
# each child's parents from the next generation's twelve: collapse from
# generation 5 on, and a line that ends every seventh generation.
python3 - "$scratch/deep.ged" <<'PY' || fail "no deep pedigree"
import sys
deepest, pool = 40, 6
lines = ["0 HEAD", "1 CHAR UTF-8", "1 GEDC", "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED"]
people = {1: [("I1", "Start")]}
for g in range(2, deepest + 1):
    couples = min(2 ** (g - 2), pool)
    people[g] = [(f"I{g}x{i}{sex}", f"G{g}") for i in range(couples) for sex in "MF"]
families = []
for g in range(1, deepest):
    parents = people[g + 1]
    for k, (child, _) in enumerate(people[g]):
        if g % 7 == 5 and k == g % len(people[g]):
            continue  # a brick wall
        couple = (k * 5 + g) % (len(parents) // 2)
        families.append((f"F{g}x{k}", parents[2 * couple][0], parents[2 * couple + 1][0], child))
links = {}
for xref, father, mother, child in families:
    links.setdefault(child, []).append(f"1 FAMC @{xref}@")
    for parent in (father, mother):
        links.setdefault(parent, []).append(f"1 FAMS @{xref}@")
for g in range(1, deepest + 1):
    for xref, surname in people[g]:
        lines += [f"0 @{xref}@ INDI", f"1 NAME {'Deep' if g == 1 else 'Person'} /{surname}/"] + links.get(xref, [])
for xref, father, mother, child in families:
    lines += [f"0 @{xref}@ FAM", f"1 HUSB @{father}@", f"1 WIFE @{mother}@", f"1 CHIL @{child}@"]
lines.append("0 TRLR")
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY
check_chart "$scratch/deep.ged" "Ancestry of Start, Deep (RIN 1)" 0.4
