#!/usr/bin/env python3
"""Writes the seed corpus of the gedcom fuzz target into fuzz/corpus/gedcom/
(or the folder given): small GEDCOM files, each about one thing the importer
meets in files from elsewhere.

    python3 fuzz/make-gedcom-seeds.py [FOLDER]
"""
import os
import sys

FAMILY = """0 HEAD
1 SOUR kinreach
1 GEDC
2 VERS 5.5.1
1 CHAR {charset}
0 @I1@ INDI
1 NAME Thomas Edward /Ashdown/
1 SEX M
1 BIRT
2 DATE ABT 12 MAR 1850
2 PLAC Leeds, Yorkshire, England
1 FAMC @F1@
1 FAMS @F2@
0 @I2@ INDI
1 NAME {accented} /M{umlaut}ller/
1 SEX F
1 DEAT
2 DATE 5 JAN 1750/51
1 FAMS @F1@
0 @I3@ INDI
1 NAME William /Ashdown/
1 SEX M
1 FAMS @F1@
0 @F1@ FAM
1 HUSB @I3@
1 WIFE @I2@
1 CHIL @I1@
0 @F2@ FAM
1 HUSB @I1@
0 TRLR
"""


def family(charset, accented, umlaut):
    return FAMILY.format(charset=charset, accented=accented, umlaut=umlaut)


def seeds():
    utf8 = family("UTF-8", "Ren\u00e9e", "\u00fc")
    yield "utf8", utf8.encode("utf-8")
    yield "utf8-bom-crlf", b"\xef\xbb\xbf" + utf8.replace("\n", "\r\n").encode("utf-8")
    utf16 = family("UNICODE", "Zs\u00f3fia", "\u00fc")
    yield "utf16le-bom", b"\xff\xfe" + utf16.encode("utf-16-le")
    yield "utf16be-bom-cr", b"\xfe\xff" + utf16.replace("\n", "\r").encode("utf-16-be")
    # ANSEL puts a combining mark before its letter: 0xE2 acute, 0xE8 umlaut.
    ansel = family("ANSEL", "Ren\xe2ee", "\xe8u").encode("latin-1")
    yield "ansel", ansel
    yield "ansel-cr-only", ansel.replace(b"\n", b"\r")
    yield "ascii-dos-eof", family("ASCII", "Renee", "u").replace("\n", "\r\n").encode() + b"\x1a"
    yield "ibmpc", family("IBMPC", "Ren\x82e", "\x81").encode("latin-1")
    yield "unknown-charset", family("EBCDIC", "Renee", "u").encode()
    yield "utf16le-no-bom", utf16.encode("utf-16-le")
    yield "cp850", family("CP850", "Ren\x82e \xb7", "\x81").encode("latin-1")
    yield "macintosh", family("MACINTOSH", "Ren\x8ee \xce", "\x9f").encode("latin-1")

    # GEDCOM 7: no CHAR, no CONC (the one here is a loss), @VOID@ links, a
    # schema of extension tags, a shared note, PEDI of two kinds and a
    # calendar by name.
    seven = (family("UTF-8", "Ren\u00e9e", "\u00fc")
             .replace("2 VERS 5.5.1\n1 CHAR UTF-8\n",
                      "2 VERS 7.0\n1 SCHMA\n2 TAG _SKYPEID http://xmlns.com/foaf/0.1/skypeID\n")
             .replace("1 FAMC @F1@\n", "1 FAMC @F2@\n2 PEDI ADOPTED\n1 FAMC @F1@\n2 PEDI BIRTH\n1 SNOTE @N1@\n"
                      "1 _SKYPEID ashdown\n1 FAMC @VOID@\n")
             .replace("2 DATE ABT 12 MAR 1850\n", "2 DATE ABT GREGORIAN 12 MAR 1850\n3 PHRASE about\n"
                      "2 NOTE Born\n3 CONC  early\n3 CONT in the morning\n")
             .replace("1 CHIL @I1@\n", "1 CHIL @I1@\n1 CHIL @VOID@\n2 PHRASE a son\n")
             .replace("0 TRLR\n", "0 @N1@ SNOTE A shared note\n1 CONT on two lines\n0 TRLR\n"))
    yield "gedcom7", seven.encode("utf-8")

    # NUL bytes inside values, and inside a tag.
    yield "nul-in-values", (b"0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Jo\x00hn /Sm\x00ith/\n1 SEX \x00\n"
                            b"1 BIRT\n2 PLAC \x00, Leeds\x00\n0 @I2@ INDI\n1 NAME \x00\x00/\x00/\n0 TRLR\n")
    yield "nul-in-tag", b"0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 SE\x00X M\n\x00\n0 TRLR\n"

    # Control codes in names, places and xref ids: escape sequences, a bell,
    # a tab, DEL; in an IBMPC file too, where they are bytes of the code page.
    controls = (b"0 @I\x1b]0;T\x07@ INDI\n1 NAME Ann\x7f /Ro\tw\x1b[2J/\n1 BIRT\n2 PLAC \x0c\x08, \x01\x1f\n"
                b"0 @I\t2@ INDI\n1 NAME \x1b[?1049h /\x7f/\n1 FAMC @F\x01@\n0 @F\x01@ FAM\n1 HUSB @I\x1b]0;T\x07@\n"
                b"1 CHIL @I\t2@\n0 TRLR\n")
    yield "controls-utf8", b"0 HEAD\n1 CHAR UTF-8\n" + controls
    yield "controls-ibmpc", b"0 HEAD\n1 CHAR IBMPC\n" + controls

    # Markup, quotes and ampersands in names and xref ids, ids outside
    # ASCII, separators of lines that are not LF, and a grandparent met twice
    # and at the end of its line, so that the count's lists name them: the
    # chart and the JSON must still parse. In IBMPC the high bytes are the
    # code page's.
    markup = ("0 @I<1>&\"@ INDI\n1 NAME <b>Ann</b> & \"Jo\" /O'Brien <!-- ]]> &amp;/\n1 FAMC @F1@\n"
              "0 @{upper}2@ INDI\n1 NAME {separators}Line /&#1;\\u0000/\n1 FAMS @F1@\n1 FAMC @F2@\n"
              "0 @I3@ INDI\n1 NAME Bob /Smith/\n1 FAMS @F1@\n1 FAMC @F2@\n"
              "0 @I'4'@ INDI\n1 NAME Root {high} /\\\"q\\\"/\n1 FAMS @F2@\n"
              "0 @F1@ FAM\n1 HUSB @{upper}2@\n1 WIFE @I3@\n1 CHIL @I<1>&\"@\n"
              "0 @F2@ FAM\n1 HUSB @I'4'@\n1 CHIL @{upper}2@\n1 CHIL @I3@\n0 TRLR\n")
    yield "markup-utf8", b"0 HEAD\n1 CHAR UTF-8\n" + markup.format(
        upper="\u00c4", separators="\u2028\u0085\ufeff", high="\u00ff\uffff").encode()
    yield "markup-ibmpc", b"0 HEAD\n1 CHAR IBMPC\n" + markup.format(
        upper="\x8e", separators="\xff\xfe", high="\x80\xdb").encode("latin-1")

    # One value of 64 KiB on one line (the regression tests add a megabyte).
    yield "long-line", ("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME " + "Bartholomew " * 2000 +
                        "/Long/\n1 NOTE " + "x" * 65536 + "\n0 TRLR\n").encode()

    # Levels: a jump of two (refused), deep nesting, indented levels, level 99.
    yield "level-jump", b"0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME A /B/\n3 DATE 1850\n0 TRLR\n"
    deep = "".join(f"{level} _X{level} v\n" for level in range(1, 100))
    yield "level-deep", ("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME A /B/\n1 BIRT\n" +
                         deep.replace("1 _X1 v\n", "") + "0 TRLR\n").encode()
    yield "level-indented", b"0 HEAD\n  1 CHAR UTF-8\n0 @I1@ INDI\n\t1 NAME  A  /B/ \n 1 SEX  F\n0 TRLR\n"

    # CONC and CONT: a name and a place joined, a note over many lines,
    # continuations switching between two levels.
    chain = "".join("1 CONC abc\n2 CONC def\n" for _ in range(50))
    yield "conc-cont", ("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Tho\n2 CONC mas /Ash\n2 CONC down/\n"
                        "1 BIRT\n2 PLAC Le\n3 CONC eds, York\n3 CONT shire\n1 NOTE first\n2 CONT second\n"
                        "2 CONT\n2 CONC third\n" + chain + "0 @N1@ NOTE text\n1 CONT more\n0 TRLR\n").encode()
    yield "conc-misplaced", b"0 HEAD\n1 CHAR UTF-8\n0 CONC x\n0 TRLR\n"

    # Links: a FAMC to no record, a HUSB naming a family, a child in its
    # own family, two families for one parent's marriage, an xref twice.
    yield "link-missing", family("UTF-8", "A", "u").replace("1 FAMC @F1@", "1 FAMC @F9@").encode()
    yield "link-wrong-kind", family("UTF-8", "A", "u").replace("1 HUSB @I3@", "1 HUSB @F2@").encode()
    yield "link-own-child", family("UTF-8", "A", "u").replace("1 CHIL @I1@", "1 CHIL @I1@\n1 CHIL @I3@").encode()
    yield "link-two-famc", family("UTF-8", "A", "u").replace("1 FAMC @F1@", "1 FAMC @F1@\n1 FAMC @F2@").encode()
    yield "xref-twice", family("UTF-8", "A", "u").replace("0 @I3@ INDI", "0 @I2@ INDI").encode()

    # RIN and REFN numbers, large and clashing.
    yield "rin-tags", (b"0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME A /B/\n1 RIN 7\n0 @I2@ INDI\n1 NAME C /D/\n"
                       b"1 RIN 999999\n0 @I3@ INDI\n1 NAME E /F/\n1 REFN 7\n0 @F1@ FAM\n1 HUSB @I1@\n"
                       b"1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n")
    yield "not-gedcom", b"Name,Born,Died\nJohn,1850,1901\n"


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "gedcom")
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(folder, name + ".ged"), "wb") as out:
            out.write(data)


main()
