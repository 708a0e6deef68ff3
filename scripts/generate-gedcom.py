#!/usr/bin/env python3
"""Writes a GEDCOM file of N individuals to standard output, for trying the
programs on a tree larger than a database holds:

    scripts/generate-gedcom.py 1000000 > big.ged
    scripts/generate-gedcom.py --notes 30000 > noted.ged


Individual @In@ is the child of @I2n@ (its father) and @I2n+1@ (its
mother), as in an Ahnentafel, so the ancestry of @I1@ holds every
individual, twenty generations of it for a million. Each individual has a name, a sex, a birth and a death with dates and places,
about 250 bytes in all. With --notes each individual also has a long note,
about 3 KB of NOTE, CONT and CONC lines."""
import sys

SURNAMES = ["Ashdown", "Baker", "Carter", "Dupré", "Evans", "Fletcher", "Garner", "Hughes", "Ingram", "Jarvis"]
GIVEN = {"M": ["John", "William", "Thomas", "George", "Henry"], "F": ["Mary", "Anne", "Elizabeth", "Sarah", "Jane"]}
PLACES = ["Lewes, Sussex, England", "Ripon, Yorkshire, England", "Tours, Indre-et-Loire, France"]
NOTE_WORDS = ["parish", "register", "baptised", "witness", "farmer", "of", "the", "manor", "letters", "son",
              "daughter", "buried", "churchyard", "will", "proved", "inventory", "acres", "tenant", "mill", "wool"]
NOTE_PARAGRAPHS = 10  # about 310 bytes each
MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]


def generation(n):
    return n.bit_length()


def note_lines(n):
    """A note of paragraphs (CONT), each written in two pieces (CONC)."""
    lines = []
    for paragraph in range(NOTE_PARAGRAPHS):
        words = [NOTE_WORDS[(n * 7 + paragraph * 3 + k * k) % len(NOTE_WORDS)] for k in range(40)]
        text = f"{paragraph + 1}. " + " ".join(words) + f" (record {n})."
        half = len(text) // 2
        tag = "1 NOTE" if paragraph == 0 else "2 CONT"
        lines.append(f"{tag} {text[:half]}")
        lines.append(f"2 CONC {text[half:]}")
    return lines


def main():
    args = sys.argv[1:]
    notes = "--notes" in args
    count = int([a for a in args if a != "--notes"][0])
    out = sys.stdout
    write = out.write
    write("0 HEAD\n1 SOUR GENERATOR\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n")
    for n in range(1, count + 1):
        sex = "M" if n % 2 == 0 or n == 1 else "F"
        year = 2000 - 25 * generation(n) - n % 7
        lines = [
            f"0 @I{n}@ INDI",
            f"1 NAME {GIVEN[sex][n % 5]} {GIVEN[sex][(n // 5) % 5]} /{SURNAMES[n % 10]}/",
            f"1 SEX {sex}",
            "1 BIRT",
            f"2 DATE {1 + n % 28} {MONTHS[n % 12]} {year}",
            f"2 PLAC {PLACES[n % 3]}",
            "1 DEAT",
            f"2 DATE ABT {year + 60 + n % 20}",
            f"2 PLAC {PLACES[(n + 1) % 3]}",
        ]
        if 2 * n <= count:
            lines.append(f"1 FAMC @F{n}@")
        if n > 1:
            lines.append(f"1 FAMS @F{n // 2}@")
        if notes:
            lines.extend(note_lines(n))
        write("\n".join(lines) + "\n")
    for n in range(1, count // 2 + 1):
        lines = [f"0 @F{n}@ FAM", f"1 HUSB @I{2 * n}@"]
        if 2 * n + 1 <= count:
            lines.append(f"1 WIFE @I{2 * n + 1}@")
        lines.append(f"1 CHIL @I{n}@")
        write("\n".join(lines) + "\n")
    write("0 TRLR\n")


if __name__ == "__main__":
    main()
