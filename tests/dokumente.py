#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Holds the tools' help to their manual pages (English and German): the options the usage line
of -h names, the short usage after a wrong call and the SYNOPSIS are the same, and the options
-h lists are those the manual page's OPTIONS section explains (with -h and --help).
Usage: dokumente.py [--vor PROGRAM] CHECKER CONVERTER MANDIR
"""
import os
import re
import subprocess
import sys

from fallhilfe import optionen


def lauf(vor, programm, *argumente):
    return subprocess.run([*vor, programm, *argumente], capture_output=True, timeout=60)


def in_klammern(text):
    """The options named in [...] of a usage line, without their arguments."""
    return set(re.findall(r"\[(-[^\s\]\[]*)", text))


def aus_hilfe(vor, programm):
    hilfe = lauf(vor, programm, "-h").stdout.decode().replace("\r", "")
    zeilen = hilfe.split("\n")
    aufruf = zeilen[0]
    for zeile in zeilen[1:]:
        if not zeile.startswith("       "):
            break
        aufruf += " " + zeile.strip()
    liste = set()
    for zeile in zeilen:
        treffer = re.match(r"^  (-[^\s,]*(?:, -[^\s,]*)?)", zeile)
        if treffer:
            liste |= {name.strip() for name in treffer.group(1).split(",")}
    falsch = lauf(vor, programm, "--gibt-es-nicht").stderr.decode().replace("\r", "")
    kurz = [z for z in falsch.split("\n") if z.startswith("Aufruf:")]
    return in_klammern(aufruf), in_klammern(kurz[0] if kurz else ""), liste


def abschnitt(seite, namen):
    """The lines of the first section called one of `namen`."""
    zeilen, drin = [], False
    for zeile in seite.split("\n"):
        if zeile.startswith(".SH"):
            drin = zeile[4:].strip() in namen
            continue
        if drin:
            zeilen.append(zeile)
    return zeilen


def optionen_der_zeile(zeile):
    namen = re.findall(r"\\-(?:\\-)?(?:[a-z]+(?:\\-[a-z]+)*)?", zeile)
    return {name.replace("\\-", "-") for name in namen}


def aus_handbuch(pfad):
    with open(pfad, encoding="utf-8") as datei:
        seite = datei.read()
    uebersicht = set()
    for zeile in abschnitt(seite, ("SYNOPSIS", "\\(:UBERSICHT")):
        treffer = re.match(r"^\.RB \[ (\\-[^\s\]]*)", zeile)
        if treffer:
            uebersicht.add(treffer.group(1).replace("\\-", "-"))
    erklaert = set()
    teil = abschnitt(seite, ("OPTIONS", "OPTIONEN"))
    for i, zeile in enumerate(teil):
        if zeile == ".TP" and i + 1 < len(teil):
            erklaert |= optionen_der_zeile(teil[i + 1])
    return uebersicht, erklaert


def main():
    vor, _, argumente = optionen(sys.argv[1:])
    pruefer, wandler, handbuch = argumente
    fehler = []
    for programm, name in ((pruefer, "vexaro-pruefen"), (wandler, "vexaro-wandeln")):
        aufruf, kurz, liste = aus_hilfe(vor, programm)
        if aufruf != kurz:
            fehler.append(f"{name}: -h usage {sorted(aufruf)}, short usage {sorted(kurz)}")
        if not aufruf <= liste:
            fehler.append(f"{name}: usage names {sorted(aufruf - liste)}, -h does not list them")
        for ordner in ("", "de"):
            seite = os.path.join(handbuch, ordner, name + ".6")
            uebersicht, erklaert = aus_handbuch(seite)
            if uebersicht != aufruf:
                fehler.append(f"{seite}: synopsis {sorted(uebersicht)}, -h {sorted(aufruf)}")
            if erklaert | {"-h", "--help"} != liste:
                fehler.append(f"{seite}: options {sorted(erklaert)}, -h lists {sorted(liste)}")
    for zeile in fehler:
        print(zeile)
    if not fehler:
        print("help, short usage and manual pages name the same options")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
