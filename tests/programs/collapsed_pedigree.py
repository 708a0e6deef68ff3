#!/usr/bin/env python3
"""Writes a deep pedigree that collapses, as GEDCOM, to the file named:

    collapsed_pedigree.py deep.ged

Forty generations of twelve a generation at most, six men and six women,
each child's parents from the next generation's twelve: collapse from
generation 5 on, and a line that ends every seventh generation. The start
is @I1@, "Deep /Start/"."""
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
