#!/usr/bin/env bash
# The page of kinreach-count in a real browser, headless Chromium with
# JavaScript off: over the sample database, over a deep pedigree that
# collapses (a GEDCOM file, started by its id) and over a family whose names
# are HTML, the page it loads holds the heading the text format gives, every
# section's heading in order, the generations of the CSV, the chart drawn
# inline, the line ends of the CSV with their names, and the relation and F
# of the CSV; nothing in it loads or links anything, no file stands beside
# it, and its screenshot shows the chart's colours.
#
# usage: count_page_test.sh KINREACH_COUNT SAMPLE_FOLDER
set -uo pipefail

count=$1
sample=$2
here=$(cd "$(dirname "$0")" && pwd)
support=$(cd "$here/../support" && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# scripts/install-deps.sh installs Chromium, so a missing one is a failure.
for tool in chromium python3; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed; scripts/install-deps.sh installs it"
done

scratch=$(mktemp -d) || fail "no scratch folder"
trap 'rm -rf "$scratch"' EXIT

# The browser keeps its profile, with JavaScript blocked, and its home
# below the scratch folder. As root it needs --no-sandbox.
profile=$scratch/profile
mkdir -p "$profile/Default" "$scratch/home"
echo '{"profile": {"default_content_setting_values": {"javascript": 2}}}' >"$profile/Default/Preferences"
browse() {
  HOME=$scratch/home timeout 120 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars \
    --user-data-dir="$profile" "$@" 2>>"$scratch/browser.log"
}

# The browser runs no script: a page whose script writes into it loads
# without that text.
cat >"$scratch/script.html" <<'HTML'
<!DOCTYPE html>
<html><head><title>script</title></head><body><p>page</p>
<script>document.body.append("the script " + "ran")</script></body></html>
HTML
browse --dump-dom "file://$scratch/script.html" >"$scratch/script.dom" || fail "chromium failed: $(tail -3 "$scratch/browser.log")"
grep -q "<p>page</p>" "$scratch/script.dom" || fail "chromium loaded no page: $(head -c 300 "$scratch/script.dom")"
! grep -q "the script ran" "$scratch/script.dom" || fail "chromium ran the page's script: JavaScript is not off"

# Checks the page of the start START_WORDS (words of the command line) in
# DATABASE.
check_page() {
  local database=$1 start_words=$2
  local out=$scratch/out
  rm -rf "$out" && mkdir "$out"
  # shellcheck disable=SC2086 # the start is words of the command line
  {
    "$count" "$database" $start_words --quiet --format csv --html "$out/page.html" >"$scratch/generations.csv" &&
      "$count" "$database" $start_words --quiet --ends --format csv --csv-table ends >"$scratch/ends.csv" &&
      "$count" "$database" $start_words --quiet --relation --format csv --csv-table relation >"$scratch/relation.csv" &&
      COLUMNS=500 "$count" "$database" $start_words --quiet >"$scratch/count.txt"
  } || fail "kinreach-count failed"
  [ "$(ls -A "$out")" = "page.html" ] || fail "beside the page: $(ls -A "$out")"
  browse --dump-dom "file://$out/page.html" >"$scratch/page.dom" || fail "chromium failed: $(tail -3 "$scratch/browser.log")"
  browse --screenshot="$scratch/page.png" --window-size=1280,2000 "file://$out/page.html" >/dev/null ||
    fail "chromium took no screenshot: $(tail -3 "$scratch/browser.log")"
  PYTHONPATH="$support" python3 - "$scratch" <<'PY' || exit 1
import csv, re, sys
from html.parser import HTMLParser
from png_pixels import read_png

scratch = sys.argv[1]
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}


class Element:
    def __init__(self, tag, attrs):
        self.tag, self.attrs, self.children = tag, dict(attrs), []

    def text(self):
        return "".join(c if isinstance(c, str) else c.text() for c in self.children)

    def all(self, tag=None):
        for c in self.children:
            if isinstance(c, Element):
                if tag is None or c.tag == tag:
                    yield c
                yield from c.all(tag)


class Tree(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = Element("document", {})
        self.open = [self.root]

    def handle_starttag(self, tag, attrs):
        element = Element(tag, attrs)
        self.open[-1].children.append(element)
        if tag not in VOID:
            self.open.append(element)

    def handle_startendtag(self, tag, attrs):
        self.open[-1].children.append(Element(tag, attrs))

    def handle_endtag(self, tag):
        for depth in range(len(self.open) - 1, 0, -1):
            if self.open[depth].tag == tag:
                del self.open[depth:]
                return

    def handle_data(self, data):
        self.open[-1].children.append(data)


def words(text):
    return " ".join(text.split())


def table_rows(table):
    """The rows of a table as dictionaries by the column headings."""
    headings = [words(th.text()) for th in table.all("th")]
    return [dict(zip(headings, (words(td.text()) for td in tr.all("td")))) for tr in list(table.all("tr"))[1:]]


tree = Tree()
tree.feed(open(f"{scratch}/page.dom", encoding="utf-8").read())
document = tree.root
heading = open(f"{scratch}/count.txt", encoding="utf-8").readline().rstrip("\n")
generations = list(csv.DictReader(open(f"{scratch}/generations.csv", encoding="utf-8")))
ends = list(csv.DictReader(open(f"{scratch}/ends.csv", encoding="utf-8")))
relation = list(csv.DictReader(open(f"{scratch}/relation.csv", encoding="utf-8")))


def check(condition, why):
    if not condition:
        sys.exit(f"FAIL: {heading}: {why}")


# Self-contained: nothing that loads, links or runs.
for element in document.all():
    check(element.tag not in {"script", "link", "img", "iframe", "object", "embed"}, f"a {element.tag} element")
    for name in ("src", "href", "xlink:href", "data", "action"):
        check(name not in element.attrs, f"{element.tag} has {name}={element.attrs.get(name)!r}")
check("url(" not in words(" ".join(s.text() for s in document.all("style"))), "a style loads a url")

check([words(h.text()) for h in document.all("h1")] == [heading], f"h1 {[h.text() for h in document.all('h1')]}")
check(words(next(document.all("title")).text()) == heading, "the title")
expected = ["Generations", "Chart", "Where the lines end", "Ancestors met most often", "Each side of the family",
            "How the parents are related", "Inbreeding coefficient"]
sections = {s.attrs.get("id"): s for s in document.all("section")}
check([words(next(s.all("h2")).text()) for s in sections.values()] == expected, f"sections {list(sections)}")

# The generations' figures are the CSV's.
table = table_rows(next(sections["person1-generations"].all("table")))
check(len(table) == len(generations), f"{len(table)} generations for {len(generations)}")
for row, figures in zip(table, generations):
    for column in ("Possible", "Slots", "Distinct", "New", "Repeats", "Missing", "Offered"):
        check(row[column] == figures[column.lower()], f"generation {figures['generation']} {column}: {row[column]}")

# The chart inline, a bar for each generation, its title the person's.
svg = list(sections["person1-chart"].all("svg"))
check(len(svg) == 1, f"{len(svg)} charts")
bars = [g for g in svg[0].all("g") if g.attrs.get("class") == "generation"]
check(len(bars) == len(generations), f"{len(bars)} bars")
chart_title = [t.text() for t in svg[0].all("text") if t.attrs.get("class") == "title"]
check(chart_title and heading.startswith(chart_title[0].rstrip(")")), f"chart title {chart_title}")

# The nearest line ends of the CSV with their names; the first ten.
table = table_rows(next(sections["person1-ends"].all("table")))
check(len(table) == min(10, len(ends)), f"{len(table)} line ends of {len(ends)}")
for row, end in zip(table, ends):
    # A file whose ids broke their rule labels its individuals by id.
    label = row["RIN"] if "RIN" in row else row["ID"]
    check((label, row["No."], row["Name"]) == (end["ancestor"], end["number"], end["name"]), f"line end {row}")
if len(ends) > 10:
    check(f"The first 10 of {len(ends)}." in words(sections["person1-ends"].text()), "no 'first 10 of'")

# The relation and F of the CSV.
text = words(sections["person1-relation"].text())
if relation[0]["relationship"]:
    check(f"They are {relation[0]['relationship']}." in text, f"relation: {text}")
f_text = words(next(sections["person1-inbreeding"].all("p")).text())
check(f_text.startswith("F = "), f"F: {f_text}")
f_page = float(re.split(r" [=\u2248] ", f_text)[-1])  # the decimal, after the fraction
f_csv = float(relation[0]["inbreeding_decimal"])
check(abs(f_page - f_csv) <= 1e-5 * f_csv, f"F {f_page} for {f_csv}")

# The screenshot: drawn, with the chart's three colours.
width, height, pixels = read_png(f"{scratch}/page.png")
check((width, height) == (1280, 2000), f"screenshot of {width} x {height}")
counted = {}
for line in pixels:
    for i in range(0, len(line), 3):
        colour = bytes(line[i:i + 3])
        counted[colour] = counted.get(colour, 0) + 1
drawn = width * height - counted.get(b"\xff\xff\xff", 0)
check(drawn > width * height // 50, f"{drawn} pixels drawn")
for name, rgb in {"distinct": (0x2e, 0x7d, 0x32), "repeats": (0xf9, 0xa8, 0x25), "missing": (0xc6, 0x28, 0x28)}.items():
    near = sum(n for c, n in counted.items() if all(abs(c[k] - rgb[k]) <= 12 for k in range(3)))
    if name != "repeats" or any(int(g["repeats"]) > 0 for g in generations):
        check(near >= 20, f"{near} pixels of {name}")
print(f"ok: {heading}: {len(generations)} generations, {len(ends)} line ends, {drawn} pixels drawn")
PY
}

check_page "$sample" 1

python3 "$here/collapsed_pedigree.py" "$scratch/deep.ged" || fail "no deep pedigree"
check_page "$scratch/deep.ged" "--id @I1@"

# A child whose name and whose parents' names are markup.
cat >"$scratch/names.ged" <<'GED'
0 HEAD
1 CHAR UTF-8
1 GEDC
2 VERS 5.5.1
2 FORM LINEAGE-LINKED
0 @I1@ INDI
1 NAME Tom<b>&'Jo' "Al" x /O<script>Neil/
1 FAMC @F1@
0 @I2@ INDI
1 NAME A&amp;B /<i>Father/
1 SEX M
1 FAMS @F1@
0 @I3@ INDI
1 NAME "Mother" /<title>x/
1 SEX F
1 FAMS @F1@
0 @F1@ FAM
1 HUSB @I2@
1 WIFE @I3@
1 CHIL @I1@
0 TRLR
GED
check_page "$scratch/names.ged" 1
