#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays vexaro.exe under wine on a real console, as a Windows player would see it.

wine runs inside a detached tmux, which gives it a console; tmux's screen is then read back.
Question files with umlauts, in UTF-8 and in Windows-1252, must show the author's characters,
and the console's code page must be the same after the game as before it (cmd's chcp, run in
the same console before and after).
Usage: konsole.py WINE_RUNNER VEXARO_EXE VEXARO_PRUEFEN_EXE
"""
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

UMLAUTE = "Gr\u00f6\u00dfe f\u00fcr \u00dcbung?"
SPIEL = "vexaro.exe < tasten.txt"
PRUEFEN = "vexaro-pruefen.exe fragen.dat"
# name, program with its input, file, what must show
FAELLE = [
    ("UTF-8", SPIEL, f"{UMLAUTE}\n\u20ac\nB\nC\nD\n1\n".encode("utf-8"),
     [UMLAUTE, "1) \u20ac", 'Sie haben "20" Punkte erreicht.']),
    ("Windows-1252", SPIEL, f"{UMLAUTE}\r\n\u20ac\r\nB\r\nC\r\nD\r\n1\r\n".encode("cp1252"),
     [UMLAUTE, "1) \u20ac", 'Sie haben "20" Punkte erreicht.']),
    # The checker quotes texts of the file: the console shows them as the game shows its own.
    ("Pruefen UTF-8", PRUEFEN, "Frage?\nA\nB\nC\nD\nvier \u00e4\n".encode("utf-8"),
     ['Loesung "vier \u00e4"']),
]


def bildschirm(tmux, sitzung):
    return subprocess.run(tmux + ["capture-pane", "-p", "-t", sitzung], capture_output=True,
                          check=True).stdout.decode("utf-8", "replace")


def main():
    laeufer, spiel, pruefen = (os.path.abspath(a) for a in sys.argv[1:4])
    tmux = ["tmux", "-u", "-L", f"vexaro-konsole-{os.getpid()}"]
    umgebung = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    fehler = 0
    try:
        for name, programm, datei, erwartet in FAELLE:
            ordner = tempfile.mkdtemp(prefix="vexaro_konsole_")
            try:
                shutil.copy(spiel, os.path.join(ordner, "vexaro.exe"))
                shutil.copy(pruefen, os.path.join(ordner, "vexaro-pruefen.exe"))
                with open(os.path.join(ordner, "fragen.dat"), "wb") as f:
                    f.write(datei)
                with open(os.path.join(ordner, "tasten.txt"), "wb") as f:
                    f.write(b"s\r\n1\r\n\r\n")
                befehl = (f"cd {shlex.quote(ordner)} && {shlex.quote(laeufer)} cmd /c "
                          f"'chcp & {programm} & chcp & echo FERTIG'; sleep 600")
                subprocess.run(tmux + ["new-session", "-d", "-s", "spiel", "-x", "100", "-y", "30",
                                       befehl], check=True, env=umgebung)
                ende = time.monotonic() + 120
                bild = ""
                while "FERTIG" not in bild and time.monotonic() < ende:
                    time.sleep(0.5)
                    bild = bildschirm(tmux, "spiel")
                subprocess.run(tmux + ["kill-session", "-t", "spiel"], check=False)
                codepages = [z for z in bild.splitlines() if "code page" in z]
                fehlt = [t for t in erwartet + ["FERTIG"] if t not in bild]
                if len(codepages) != 2 or codepages[0] != codepages[1]:
                    fehlt.append(f"the same code page before and after, got {codepages}")
                if fehlt:
                    fehler += 1
                    print(f"FAIL {name}: missing {fehlt}; screen:\n{bild}")
                else:
                    print(f"ok   {name}: {erwartet[0]} on the console; {codepages[1].strip()} after")
            finally:
                shutil.rmtree(ordner, ignore_errors=True)
    finally:
        subprocess.run(tmux + ["kill-server"], check=False, capture_output=True)
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
