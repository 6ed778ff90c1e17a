#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What vexaro-wandeln leaves in the folder of its output (POSIX):

- interrupted by SIGINT, SIGTERM or SIGHUP in the middle of a large conversion, it removes its
  temporary file, says so and ends as the signal ends a program: the folder is as before, an
  existing output (with -f) untouched;
- the file it writes gets the mode of any new file under the umask, not the private mode of its
  temporary file.

Usage: wandeln_dateien.py VEXARO-WANDELN
"""
import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

WARTEZEIT = 20  # seconds for a run to reach its point or to end
SATZ = "Welcher Fluss fließt durch Köln?\nRhein\nMain\nDonau\nWeser\n1\n".encode()
# A table is converted as it arrives; a question file only once the checker has read all of it.
REIHE = "Welcher Fluss fließt durch Köln?;Rhein;Main;Donau;Weser;1\r\n".encode()
ABBRUCH = b"vexaro-wandeln: abgebrochen; es wird nichts geschrieben\n"


def inhalt(ordner):
    ergebnis = {}
    for name in sorted(os.listdir(ordner)):
        with open(os.path.join(ordner, name), "rb") as datei:
            ergebnis[name] = datei.read()
    return ergebnis


def zwischendatei(ordner):
    """The size of the hidden temporary file beside the output, or None."""
    for name in os.listdir(ordner):
        if name.startswith(".aus.csv."):
            try:
                return os.path.getsize(os.path.join(ordner, name))
            except FileNotFoundError:
                return None
    return None


def signale_wie_ueblich():
    """A test runner may have been started with a signal ignored (nohup): the program under test
    starts as from a terminal."""
    for signalnummer in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(signalnummer, signal.SIG_DFL)


def pruefe_abbruch(programm, signalnummer, vorhanden):
    """Feeds a table through a pipe held open, so that the conversion is surely under way, sends
    the signal once the output has begun to grow, and compares the folder."""
    ordner = tempfile.mkdtemp(prefix="vexaro_wandeln_")
    lauf = None
    try:
        if vorhanden:
            with open(os.path.join(ordner, "aus.csv"), "wb") as datei:
                datei.write(b"alte Tabelle\n")
        vorher = inhalt(ordner)
        argumente = [programm, "--von", "csv", "--nach", "fragen", "-", "aus.csv"]
        if vorhanden:
            argumente.insert(1, "-f")
        lauf = subprocess.Popen(argumente, cwd=ordner, stdin=subprocess.PIPE,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                preexec_fn=signale_wie_ueblich)
        # Four blocks of the converter's reading: its output passes its own block of a MiB.
        lauf.stdin.write(REIHE * ((4 << 20) // len(REIHE)))
        lauf.stdin.flush()
        frist = time.monotonic() + WARTEZEIT
        while (zwischendatei(ordner) or 0) == 0 and time.monotonic() < frist:
            time.sleep(0.01)
        if not zwischendatei(ordner):
            return ["the conversion never began to write its temporary file"]
        lauf.send_signal(signalnummer)
        try:
            status = lauf.wait(WARTEZEIT)
        except subprocess.TimeoutExpired:
            return ["did not end on the signal"]
        fehler = []
        if status != -signalnummer:
            fehler.append(f"status {status}, expected {-signalnummer} (ended by the signal)")
        meldung = lauf.stderr.read()
        if meldung != ABBRUCH:
            fehler.append(f"stderr {meldung!r}, expected {ABBRUCH!r}")
        nachher = inhalt(ordner)
        if nachher != vorher:
            fehler.append(f"folder {sorted(nachher)}, expected {sorted(vorher)} as before")
        return fehler
    finally:
        if lauf is not None:
            if lauf.poll() is None:
                lauf.kill()
                lauf.wait()
            for strom in (lauf.stdin, lauf.stderr):
                try:
                    strom.close()
                except BrokenPipeError:
                    pass
        shutil.rmtree(ordner, ignore_errors=True)


def pruefe_modus(programm, maske, eingabe, ausgabe, ersetzen):
    """The output's mode bits after a run under `maske`."""
    ordner = tempfile.mkdtemp(prefix="vexaro_wandeln_")
    try:
        with open(os.path.join(ordner, "f.dat"), "wb") as datei:
            datei.write(eingabe)
        argumente = [programm, "f.dat", ausgabe]
        if ersetzen:
            ziel = os.path.join(ordner, ausgabe)
            with open(ziel, "wb") as datei:
                datei.write(b"alt\n")
            os.chmod(ziel, 0o600)
            argumente.insert(1, "-f")
        lauf = subprocess.run(argumente, cwd=ordner, capture_output=True, timeout=WARTEZEIT,
                              preexec_fn=lambda: os.umask(maske))
        if lauf.returncode != 0:
            return None, f"status {lauf.returncode}: {lauf.stderr!r}"
        return stat.S_IMODE(os.stat(os.path.join(ordner, ausgabe)).st_mode), None
    finally:
        shutil.rmtree(ordner, ignore_errors=True)


def main():
    programm = os.path.abspath(sys.argv[1])
    ergebnisse = []
    for signalnummer in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        for vorhanden in (False, True):
            name = f"abbruch-{signal.Signals(signalnummer).name}" + ("-mit-f" if vorhanden else "")
            ergebnisse.append((name, pruefe_abbruch(programm, signalnummer, vorhanden)))
    # umask, input, output, an old file replaced with -f: the mode the output must get. A UTF-8
    # table goes through a second temporary file (its byte order mark in front).
    ascii_satz = b"F\nA\nB\nC\nD\n1\n"
    for name, maske, eingabe, ausgabe, ersetzen, soll in [
            ("tabelle", 0o022, ascii_satz, "t.csv", False, 0o644),
            ("tabelle-utf8", 0o022, SATZ, "t.csv", False, 0o644),
            ("tabelle-utf8-ersetzt", 0o027, SATZ, "t.csv", True, 0o640),
            ("fragendatei", 0o002, ascii_satz, "aus.dat", False, 0o664),
            ("aiken-privat", 0o077, ascii_satz, "aus.txt", False, 0o600)]:
        modus, fehler = pruefe_modus(programm, maske, eingabe, ausgabe, ersetzen)
        if fehler is None and modus != soll:
            fehler = f"mode {modus:o}, expected {soll:o}"
        ergebnisse.append((f"modus-{name}", [fehler] if fehler else []))

    fehlgeschlagen = 0
    for name, fehler in ergebnisse:
        if fehler:
            fehlgeschlagen += 1
            print(f"FAIL {name}: " + "; ".join(fehler))
        else:
            print(f"ok   {name}")
    return 1 if fehlgeschlagen else 0


if __name__ == "__main__":
    sys.exit(main())
