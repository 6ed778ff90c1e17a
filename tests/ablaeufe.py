#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the game and the checker in ways that must end cleanly, and checks the exact exit status
and standard error of each: files that cannot be read, wrong calls, standard output that fails
(a full device, a closed descriptor), and a question file larger than the memory allows.

Usage: ablaeufe.py [--vor EMULATOR...] [--nur-portabel] [--ohne-speichergrenze] VEXARO PRUEFEN
"""
import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile

SATZ = b"Frage?\nA\nB\nC\nD\n2\n"
ENDE = b"Druecken sie zum Beenden ENTER\n"
SPEICHERGRENZE = 256 << 20  # address space; the question file below is four times that

# name, program, arguments, what fragen.dat is, keys, how stdout goes, expected status,
# expected standard error (None: not checked), expected standard output (None: not checked),
# runs on Linux only.
FAELLE = [
    ("spiel-datei-fehlt", "spiel", [], None, b"\n", "rohr", 1,
     b"Datei 'fragen.dat' nicht gefunden\n", ENDE, False),
    ("spiel-geraet-statt-datei", "spiel", [], "/dev/zero", b"\n", "rohr", 1,
     b"Datei 'fragen.dat' nicht gefunden\n", ENDE, True),
    ("spiel-zu-gross", "spiel", [], "riesig", b"\n", "rohr", 1,
     b"Datei 'fragen.dat' ist zu gross\n", ENDE, True),
    ("spiel-ausgabe-voll", "spiel", [], SATZ, b"s\n2\n\n", "voll", 1,
     b"vexaro: Ausgabe fehlgeschlagen: kein Platz mehr auf dem Geraet\n", None, True),
    ("spiel-ausgabe-geschlossen", "spiel", [], SATZ, b"s\n2\n\n", "zu", 1,
     b"vexaro: Ausgabe fehlgeschlagen: die Ausgabe ist geschlossen\n", None, True),
    ("pruefen-sauber", "pruefen", [], SATZ, b"", "rohr", 0, b"",
     b"fragen.dat: das Spiel laedt 1 Frage\n", False),
    ("pruefen-warnung", "pruefen", [], b"F\nA\nB\nC\nD\n5\n", b"", "rohr", 1, b"", None, False),
    ("pruefen-hilfe", "pruefen", ["-h"], None, b"", "rohr", 0, b"", None, False),
    ("pruefen-zwei-dateien", "pruefen", ["fragen.dat", "fragen.dat"], SATZ, b"", "rohr", 2,
     None, b"", False),
    ("pruefen-datei-fehlt", "pruefen", [], None, b"", "rohr", 2,
     b"vexaro-pruefen: Datei 'fragen.dat' kann nicht gelesen werden: nicht gefunden\n", b"",
     False),
    ("pruefen-ordner", "pruefen", [], "ordner", b"", "rohr", 2,
     b"vexaro-pruefen: Datei 'fragen.dat' kann nicht gelesen werden: ist ein Ordner\n", b"",
     False),
    ("pruefen-geraet", "pruefen", [], "/dev/zero", b"", "rohr", 2,
     b"vexaro-pruefen: Datei 'fragen.dat' kann nicht gelesen werden: keine regulaere Datei\n",
     b"", True),
    # One line of a gigabyte: the checker keeps only the start of a line, whatever its length.
    ("pruefen-riesige-zeile", "pruefen", [], "riesig", b"", "rohr", 1, b"",
     b"fragen.dat:1: Fehler: die Datei endet mitten in dieser Frage (1 von 6 Zeilen); das Spiel "
     b"stellt sie mit leeren Antworten und Loesung 0\nfragen.dat: das Spiel laedt 1 Frage\n",
     True),
    # /proc/self/mem opens, but reading its start fails: a read error, not the end of the file.
    ("pruefen-lesefehler", "pruefen", [], "/proc/self/mem", b"", "rohr", 2,
     b"vexaro-pruefen: Datei 'fragen.dat' kann nicht gelesen werden: Ein-/Ausgabefehler\n", None,
     True),
    ("pruefen-ausgabe-voll", "pruefen", [], SATZ, b"", "voll", 2,
     b"vexaro-pruefen: Ausgabe fehlgeschlagen: kein Platz mehr auf dem Geraet\n", None, True),
    ("pruefen-ausgabe-geschlossen", "pruefen", [], SATZ, b"", "zu", 2,
     b"vexaro-pruefen: Ausgabe fehlgeschlagen: die Ausgabe ist geschlossen\n", None, True),
]


def lege_an(ordner, datei):
    ziel = os.path.join(ordner, "fragen.dat")
    if datei is None:
        return
    if isinstance(datei, bytes):
        with open(ziel, "wb") as f:
            f.write(datei)
    elif datei == "ordner":
        os.mkdir(ziel)
    elif datei == "riesig":
        # Sparse: a gigabyte of NUL bytes that costs no disk.
        with open(ziel, "wb") as f:
            f.truncate(4 * SPEICHERGRENZE)
    else:
        os.symlink(datei, ziel)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vor", nargs="+", default=[])
    parser.add_argument("--nur-portabel", action="store_true")
    parser.add_argument("--ohne-speichergrenze", action="store_true")
    parser.add_argument("spiel")
    parser.add_argument("pruefen")
    args = parser.parse_args()
    programme = {"spiel": os.path.abspath(args.spiel), "pruefen": os.path.abspath(args.pruefen)}

    fehler = 0
    for (name, programm, argumente, datei, tasten, ausgabe, status, stderr, stdout,
         nur_linux) in FAELLE:
        if nur_linux and args.nur_portabel:
            continue
        if datei == "riesig" and args.ohne_speichergrenze:
            continue
        ordner = tempfile.mkdtemp(prefix="vexaro_ablauf_")
        try:
            lege_an(ordner, datei)

            def vorher():
                if datei == "riesig":
                    resource.setrlimit(resource.RLIMIT_AS, (SPEICHERGRENZE, SPEICHERGRENZE))
                if ausgabe == "zu":
                    os.close(1)

            ziel = {"rohr": subprocess.PIPE, "zu": subprocess.DEVNULL}.get(ausgabe)
            voll = open("/dev/full", "wb") if ausgabe == "voll" else None
            lauf = subprocess.run(args.vor + [programme[programm]] + argumente, cwd=ordner,
                                  input=tasten, stdout=voll or ziel, stderr=subprocess.PIPE,
                                  timeout=60, preexec_fn=vorher if os.name == "posix" else None)
            if voll:
                voll.close()
            ist_stderr = lauf.stderr.replace(b"\r\n", b"\n")
            ist_stdout = (lauf.stdout or b"").replace(b"\r\n", b"\n")
            fehlt = []
            if lauf.returncode != status:
                fehlt.append(f"status {lauf.returncode}, expected {status}")
            if stderr is not None and ist_stderr != stderr:
                fehlt.append(f"stderr {ist_stderr!r}, expected {stderr!r}")
            if stdout is not None and ausgabe == "rohr" and ist_stdout != stdout:
                fehlt.append(f"stdout {ist_stdout!r}, expected {stdout!r}")
            if fehlt:
                fehler += 1
                print(f"FAIL {name}: " + "; ".join(fehlt))
            else:
                print(f"ok   {name}")
        finally:
            shutil.rmtree(ordner, ignore_errors=True)
    print(f"{len(FAELLE) - fehler} ok, {fehler} failed")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
