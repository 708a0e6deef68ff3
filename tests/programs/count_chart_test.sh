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
support=$(cd "$(dirname "$0")/../support" && pwd)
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
  PYTHONPATH="$support" python3 - "$scratch/chart.svg" "$scratch/chart.png" "$zoom" <<'PY' || exit 1
import sys
import xml.etree.ElementTree as ET
from png_pixels import read_png
root = ET.parse(sys.argv[1]).getroot()
try:
    width, height, pixels = read_png(sys.argv[2])
except ValueError as fault:
    sys.exit(f"FAIL: {fault}")
zoom = float(sys.argv[3])
if abs(width - zoom * float(root.get("width"))) > 1 or abs(height - zoom * float(root.get("height"))) > 1:
    sys.exit(f"FAIL: PNG of {width} x {height}")
stride, bpp = width * 3, 3
drawn = sum(1 for line in pixels for i in range(0, stride, bpp) if line[i:i + 3] != b"\xff\xff\xff")
coloured = sum(1 for line in pixels for i in range(0, stride, bpp) if abs(line[i] - line[i + 1]) > 60)
if drawn < width * height // 20 or coloured == 0:
    sys.exit(f"FAIL: {drawn} drawn and {coloured} coloured pixels of {width * height}")
print(f"ok: {width} x {height} PNG, {drawn} pixels drawn")
PY
}

check_chart "$sample" "Ancestry of Thornby, Elin Renée (RIN 1)" 1

# A deep pedigree that collapses, with brick walls.
python3 "$(dirname "$0")/collapsed_pedigree.py" "$scratch/deep.ged" || fail "no deep pedigree"
check_chart "$scratch/deep.ged" "Ancestry of Start, Deep (@I1@)" 0.4
