#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs vexaro-wandeln once in a fresh folder and compares what it writes and leaves behind.

A case is a folder holding:
  vorher/   optional: files copied into the working folder before the run
  args      the arguments, one per line
  stdin     optional: standard input (absent: none)
  stdout    optional: what it must write to standard output (absent: nothing)
  stderr    optional: what it must write to standard error (absent: nothing)
  result    optional: its exit status (absent: 0)
  nachher/  optional: the files the run must create or change, with their bytes
Every file of vorher/ not in nachher/ must be left exactly as it was, and no other file may be
left in the folder (a half-written or temporary output).
Usage: wandeln.py [--vor PROGRAM] [--crlf] PROGRAM CASE
  --vor PROGRAM   run it through PROGRAM (wine, for a Windows build)
  --crlf          standard error is text mode (Windows): its line ends arrive as CR LF
"""
import os
import shutil
import subprocess
import sys
import tempfile

from fallhilfe import lies, optionen, vergleiche


def dateien(ordner):
    ergebnis = {}
    if os.path.isdir(ordner):
        for wurzel, _, namen in os.walk(ordner):
            for name in namen:
                pfad = os.path.join(wurzel, name)
                ergebnis[os.path.relpath(pfad, ordner)] = lies(pfad)
    return ergebnis


def main():
    vor, crlf, argumente = optionen(sys.argv[1:])
    programm, fall = os.path.abspath(argumente[0]), argumente[1]
    aufruf = lies(os.path.join(fall, "args")).decode().splitlines()
    vorher = dateien(os.path.join(fall, "vorher"))
    nachher = dateien(os.path.join(fall, "nachher"))
    with tempfile.TemporaryDirectory() as ordner:
        if vorher:
            shutil.copytree(os.path.join(fall, "vorher"), ordner, dirs_exist_ok=True)
        try:
            lauf = subprocess.run([*vor, programm, *aufruf], cwd=ordner, capture_output=True,
                                  timeout=60, input=lies(os.path.join(fall, "stdin")))
        except subprocess.TimeoutExpired:
            print("vexaro-wandeln did not end")
            return 1
        danach = dateien(ordner)

    fehler = vergleiche(lauf, fall, ("stderr",) if crlf else ())
    soll = dict(vorher)
    soll.update(nachher)
    for name in sorted(set(soll) | set(danach)):
        if name not in danach:
            fehler.append(f"{name}: missing after the run")
        elif name not in soll:
            fehler.append(f"{name}: left behind, not expected")
        elif danach[name] != soll[name]:
            fehler.append(f"{name}: expected {soll[name]!r}\n{' ' * len(name)}  got {danach[name]!r}")
    print("\n".join(fehler) or "case matches")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
