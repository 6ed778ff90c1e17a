# SPDX-License-Identifier: MIT
"""What the runners of recorded cases share: reading a case's files, their options, and comparing
a run's standard output, standard error and exit status with the recorded ones."""
import difflib
import os


def lies(pfad, vorgabe=b""):
    try:
        with open(pfad, "rb") as datei:
            return datei.read()
    except FileNotFoundError:
        return vorgabe


def optionen(argumente):
    """--vor PROGRAM (run through it, e.g. wine) and --crlf (text-mode output, as on Windows)
    in front; returns them and the remaining arguments."""
    argumente = list(argumente)
    vor, crlf = [], False
    while argumente and argumente[0].startswith("--"):
        option = argumente.pop(0)
        if option == "--crlf":
            crlf = True
        elif option == "--vor":
            vor.append(argumente.pop(0))
    return vor, crlf, argumente


def unterschied(name, erwartet, bekommen):
    # One line of the report per output line, control and non-ASCII bytes escaped.
    def zeilen(daten):
        return [repr(zeile)[2:-1] for zeile in daten.splitlines(keepends=True)]

    bericht = "\n".join(difflib.unified_diff(zeilen(erwartet), zeilen(bekommen),
                                             f"{name} (expected)", f"{name} (got)", lineterm=""))
    return bericht or f"{name}: same lines, different bytes"


def vergleiche(lauf, fall, mit_crlf):
    """The differences of a finished run from the case's stdout, stderr and result files; the
    streams named in `mit_crlf` are expected with CR LF line ends."""
    fehler = []
    for name, bekommen in (("stdout", lauf.stdout), ("stderr", lauf.stderr)):
        erwartet = lies(os.path.join(fall, name))
        if name in mit_crlf:
            erwartet = erwartet.replace(b"\n", b"\r\n")
        if bekommen != erwartet:
            fehler.append(unterschied(name, erwartet, bekommen))
    status = int(lies(os.path.join(fall, "result"), b"0"))
    if lauf.returncode != status:
        fehler.append(f"exit status: expected {status}, got {lauf.returncode}")
    return fehler
