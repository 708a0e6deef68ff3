#!/usr/bin/env bash
# The chart of kinreach-count over the sample database: well-formed XML in
# the SVG namespace, version 1.1, one bar per generation whose four parts
# are the CSV's figures in proportion; rendered by rsvg-convert to a PNG of
# the chart's size with drawn pixels.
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
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit $skip_status
  fi
done

scratch=$(mktemp -d) || fail "no scratch folder"
trap 'rm -rf "$scratch"' EXIT

"$count" "$sample" 1 --format csv --svg "$scratch/chart.svg" >"$scratch/figures.csv" || fail "kinreach-count failed"
xmllint --noout "$scratch/chart.svg" || fail "the chart is not well-formed XML"

svg_ns="http://www.w3.org/2000/svg"
root=$(xmllint --xpath "concat(namespace-uri(/*), ' ', local-name(/*), ' ', /*/@version)" "$scratch/chart.svg")
[ "$root" = "$svg_ns svg 1.1" ] || fail "root element: $root"

# Each generation's rect widths against distinct, repeats, missing and
# empty_earlier over possible, to the chart's three decimals.
python3 - "$scratch/chart.svg" "$scratch/figures.csv" <<'PY' || exit 1
import csv, sys
import xml.etree.ElementTree as ET
ns = "{http://www.w3.org/2000/svg}"
root = ET.parse(sys.argv[1]).getroot()
bars = {g.get("id"): g for g in root.iter(ns + "g") if g.get("class") == "generation"}
rows = list(csv.DictReader(open(sys.argv[2])))
if len(bars) != len(rows) or not rows:
    sys.exit(f"FAIL: {len(bars)} bars for {len(rows)} generations")
full = None
for row in rows:
    bar = bars.get(f"chart1-generation{row['generation']}")
    if bar is None:
        sys.exit(f"FAIL: no bar for generation {row['generation']}")
    widths = {r.get("class"): float(r.get("width")) for r in bar.iter(ns + "rect")}
    total = sum(widths.values())
    full = full or total
    if abs(total - full) > 0.01:
        sys.exit(f"FAIL: generation {row['generation']}: the bar is {total} wide, not {full}")
    for part, column in (("distinct", "distinct"), ("repeats", "repeats"), ("missing", "missing"),
                         ("empty-earlier", "empty_earlier")):
        expected = full * int(row[column]) / int(row["possible"])
        if abs(widths[part] - expected) > 0.002:
            sys.exit(f"FAIL: generation {row['generation']}: {part} is {widths[part]} wide, not {expected}")
    labels = [t.text for t in bar.iter(ns + "text")]
    if f"{float(row['percent']):.2f}%" not in labels or f"Gen {row['generation']}" not in labels:
        sys.exit(f"FAIL: generation {row['generation']}: labels {labels}")
title = " ".join(t.text for t in root.iter(ns + "text") if t.get("class") == "title")
if "Thornby, Elin Ren\u00e9e (RIN 1)" not in title:
    sys.exit(f"FAIL: title {title!r}")
print(f"ok: {len(rows)} bars follow the figures")
PY

rsvg-convert -o "$scratch/chart.png" "$scratch/chart.svg" || fail "rsvg-convert failed"
python3 - "$scratch/chart.svg" "$scratch/chart.png" <<'PY' || exit 1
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
if (width, height) != (round(float(root.get("width"))), round(float(root.get("height")))):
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
