#!/usr/bin/env python3
"""Writes a royal-style GEDCOM file to standard output: about 3 000
individuals in some fifty generations whose couples are cousins, as in a
pedigree of royal houses, each with a name, a sex, most with a title and a
birth, many with a death, their families with a marriage; about 400 KB.

    bench/royal_gedcom.py > royal.ged

300 founder couples have 300 children; then each layer of 40 is the
children of 14 marriages made among the layer before (now and then with a
spouse from the layer before that). The numbers come from a fixed seed, so
the file is the same on every run."""
import random

FOUNDER_COUPLES = 300
FIRST_CHILDREN = 300
LAYER = 40
MARRIAGES_PER_LAYER = 14
INDIVIDUALS = 3000

HOUSES = ["Wessex", "Normandy", "Anjou", "Plantagenet", "Lancaster", "York", "Tudor", "Stuart", "Orange",
          "Hanover", "Saxe-Coburg", "Windsor", "Capet", "Valois", "Bourbon", "Habsburg", "Wittelsbach",
          "Hohenzollern", "Oldenburg", "Vasa", "Romanov", "Savoy", "Braganza", "Wettin"]
GIVEN = {"M": ["William", "Henry", "Edward", "Richard", "John", "George", "Charles", "James", "Louis", "Frederick",
               "Albert", "Philip", "Ernest", "Augustus", "Leopold"],
         "F": ["Mary", "Elizabeth", "Anne", "Margaret", "Victoria", "Charlotte", "Louise", "Sophia", "Caroline",
               "Augusta", "Alexandra", "Catherine", "Isabella", "Matilda", "Adelaide"]}
TITLES = ["King of England", "Queen of England", "Duke of York", "Duchess of Kent", "Prince of Wales",
          "Princess Royal", "Elector of Hanover", "Count Palatine", "Grand Duke of Hesse", "Margrave of Baden"]
PLACES = ["Windsor Castle, Berkshire, England", "Kensington Palace, London, England",
          "Hampton Court, Middlesex, England", "Herrenhausen, Hanover, Germany", "Versailles, Yvelines, France",
          "Schonbrunn, Vienna, Austria", "Holyrood, Edinburgh, Scotland", "Potsdam, Brandenburg, Germany"]
MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]


def pedigree(rng):
    """The individuals' layers and the marriages (husband, wife, children)."""
    parents_of = []  # each individual's marriage, or None
    layers = [[]]
    marriages = []
    for i in range(2 * FOUNDER_COUPLES):
        parents_of.append(None)
        layers[0].append(i)
        if i % 2 == 1:
            marriages.append([i - 1, i, []])
    pool = list(range(len(marriages)))
    size = FIRST_CHILDREN
    while len(parents_of) < INDIVIDUALS:
        layers.append([])
        for _ in range(size):
            if len(parents_of) >= INDIVIDUALS:
                break
            m = pool[rng.randrange(len(pool))]
            marriages[m][2].append(len(parents_of))
            layers[-1].append(len(parents_of))
            parents_of.append(m)
        last, before = layers[-1], layers[-2]
        pool = []
        for _ in range(MARRIAGES_PER_LAYER):
            husband = last[rng.randrange(len(last))]
            wife = before[rng.randrange(len(before))] if rng.randrange(4) == 0 else last[rng.randrange(len(last))]
            marriages.append([husband, wife, []])
            pool.append(len(marriages) - 1)
        size = LAYER
    generation = {}
    for g, layer in enumerate(layers):
        for person in layer:
            generation[person] = g
    return parents_of, marriages, generation


def date(rng, year):
    kind = rng.randrange(10)
    if kind < 6:
        return f"{rng.randrange(1, 29)} {MONTHS[rng.randrange(12)]} {year}"
    if kind < 8:
        return f"ABT {year}"
    return f"{MONTHS[rng.randrange(12)]} {year}"


def main():
    rng = random.Random(1066)
    parents_of, marriages, generation = pedigree(rng)
    spouse_in = {}
    for m, (husband, wife, _) in enumerate(marriages):
        spouse_in.setdefault(husband, []).append(m)
        spouse_in.setdefault(wife, []).append(m)
    out = ["0 HEAD", "1 SOUR ROYAL", "1 GEDC", "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED", "1 CHAR ANSEL"]
    for person in range(len(parents_of)):
        sex = "M" if person % 2 == 0 else "F"
        year = 900 + 20 * generation[person] + rng.randrange(15)
        given = GIVEN[sex]
        out.append(f"0 @I{person + 1}@ INDI")
        out.append(f"1 NAME {given[rng.randrange(len(given))]} {given[rng.randrange(len(given))]}"
                   f" /{HOUSES[rng.randrange(len(HOUSES))]}/")
        if rng.randrange(3) != 0:
            out.append(f"1 TITL {TITLES[rng.randrange(len(TITLES))]}")
        out.append(f"1 SEX {sex}")
        if rng.randrange(5) != 0:
            out += ["1 BIRT", f"2 DATE {date(rng, year)}", f"2 PLAC {PLACES[rng.randrange(len(PLACES))]}"]
        if rng.randrange(2) == 0:
            out += ["1 DEAT", f"2 DATE {date(rng, year + 20 + rng.randrange(50))}"]
            if rng.randrange(2) == 0:
                out.append(f"2 PLAC {PLACES[rng.randrange(len(PLACES))]}")
        if parents_of[person] is not None:
            out.append(f"1 FAMC @F{parents_of[person] + 1}@")
        for m in spouse_in.get(person, []):
            out.append(f"1 FAMS @F{m + 1}@")
    for m, (husband, wife, children) in enumerate(marriages):
        out.append(f"0 @F{m + 1}@ FAM")
        out.append(f"1 HUSB @I{husband + 1}@")
        out.append(f"1 WIFE @I{wife + 1}@")
        for child in children:
            out.append(f"1 CHIL @I{child + 1}@")
        if rng.randrange(3) != 0:
            out += ["1 MARR", f"2 DATE {date(rng, 900 + 20 * generation[husband] + 25)}"]
    out.append("0 TRLR")
    print("\n".join(out))


if __name__ == "__main__":
    main()
